// The title's tune heard through WebAudio: everything the speaker plays goes
// through the page's output node, where a tap keeps the samples with their
// times on the audio clock; the tones are found in them by the length of
// their half-waves, as the terminal's sound test finds them in the samples
// ALSA writes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rows, withBrowser } from '../../tools/browser/page_driver.mjs';

// Set up before the page's own script runs: once the page has made its
// output node, a script processor behind it copies every buffer it plays.
const TAP = `
  (() => {
    const tap = { rate: 0, chunks: [] };
    window.kwTap = tap;
    const listen = (output) => {
      const context = output.context;
      tap.rate = context.sampleRate;
      const processor = context.createScriptProcessor(4096, 1, 1);
      processor.onaudioprocess = (event) => tap.chunks.push(new Float32Array(event.inputBuffer.getChannelData(0)));
      output.connect(processor);
      processor.connect(context.destination);
      tap.processor = processor;
    };
    let page;
    Object.defineProperty(window, 'keywright', {
      configurable: true,
      get() { return page; },
      set(value) {
        page = value;
        let output = value.audio.output;
        Object.defineProperty(value.audio, 'output', {
          configurable: true,
          get() { return output; },
          set(node) { output = node; if (node) listen(node); },
        });
        if (output) listen(output);
      },
    });
    // Runs of half-waves of about the same length, each ending where the
    // length changes or silence comes; a tone still playing is left out.
    tap.tones = () => {
      const tones = [];
      let run = [];
      const close = () => {
        if (run.length >= 4) {
          const total = run.reduce((a, b) => a + b, 0);
          tones.push({ hz: tap.rate / (2 * total / run.length), ms: total / tap.rate * 1000 });
        }
        run = [];
      };
      let length = 0;
      let sign = 0;
      for (const chunk of tap.chunks) {
        for (const sample of chunk) {
          const s = sample > 0 ? 1 : sample < 0 ? -1 : 0;
          if (s === 0) { close(); length = 0; sign = 0; continue; }
          if (s === sign) { length++; continue; }
          if (sign !== 0) {
            if (run.length > 0 && Math.abs(length - run[0]) > 2) close();
            run.push(length);
          }
          sign = s;
          length = 1;
        }
      }
      return tones;
    };
  })();
`;

// The minuet's first five notes: D4 for six ticks of the 18.2 Hz clock (330 ms),
// then G3, A3, B3 and C4 for three each (165 ms).
const OPENING = [
  { name: 'D4', hz: 293.7, shortest: 320, longest: 340 },
  { name: 'G3', hz: 196.0, shortest: 155, longest: 175 },
  { name: 'A3', hz: 220.0, shortest: 155, longest: 175 },
  { name: 'B3', hz: 246.9, shortest: 155, longest: 175 },
  { name: 'C4', hz: 261.6, shortest: 155, longest: 175 },
];

test('the title tune opens with its first notes at their pitch and length', async () => {
  await withBrowser(async (server, browser) => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(TAP);
    await page.goto(server.url);
    // The clicks of the title's typing come first; the minuet follows.
    const heard = await page.waitForFunction((opening) => {
      const tones = window.kwTap.tones();
      const start = tones.findIndex((t) => Math.abs(t.hz - opening[0].hz) < opening[0].hz / 100);
      return start >= 0 && tones.length >= start + opening.length ? tones.slice(start, start + opening.length) : null;
    }, { timeout: 60000, polling: 100 }, OPENING).then((handle) => handle.jsonValue());
    for (let i = 0; i < OPENING.length; i++) {
      const { name, hz, shortest, longest } = OPENING[i];
      const tone = heard[i];
      assert.ok(Math.abs(tone.hz - hz) < hz / 100, `${name}: heard ${tone.hz.toFixed(1)} Hz`);
      assert.ok(tone.ms >= shortest && tone.ms <= longest, `${name}: heard for ${tone.ms.toFixed(0)} ms`);
    }
    const screen = await rows(page);
    assert.ok(screen.some((row) => row.includes('Keywright (R) IV')), screen.join('\n'));
  });
});
