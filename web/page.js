// The page around the typing trainer: the terminal component, the host the
// module calls for its screen, keys, waits, sound, storage and end, the
// start options and the teacher's files.
'use strict';

(function () {
  const STORAGE_DIR = '/kw';
  const HISTORY_FILE = 'KWJ.HIS';
  const LOCK_NAME = 'keywright-installation';
  // 65,536 cycles of the PC's 1,193,180 Hz timer clock: about 18.2 ticks a second.
  const TICK_S = 65536 / 1193180;
  const TIMER_HZ = 1193180;
  const SPEAKER_VOLUME = 0.12;
  // The ticks look ahead by this much on the audio clock, so that a note
  // change is scheduled before it is due.
  const AUDIO_BUFFER_FRAMES = 1024;
  // Audio is let go after this long with nothing to play, as a sound card is.
  const AUDIO_IDLE_MS = 2000;

  // The PC's sixteen colours, in the terminal's ANSI order.
  const theme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  // The largest font, up to 20 pixels, at which the 80 columns fit the window's width.
  function fittingFontSize() {
    const CELL_WIDTH_PER_PIXEL = 0.6;  // a monospaced cell is about six tenths of the font size wide
    const room = Math.max(320, window.innerWidth - 48);
    return Math.max(8, Math.min(20, Math.floor(room / 80 / CELL_WIDTH_PER_PIXEL)));
  }

  const params = new URLSearchParams(location.search);
  const LAYOUTS = ['qwerty', 'dvorak', 'colemak'];
  const options = {
    bw: params.has('bw'),
    instructor: params.has('instructor'),
    // The layout a class without students takes; none keeps what the class has.
    layout: LAYOUTS.includes(params.get('layout')) ? params.get('layout') : '',
  };

  const terminal = new Terminal({
    cols: 80, rows: 25, scrollback: 0, theme,
    cursorStyle: 'underline', cursorInactiveStyle: 'underline', cursorBlink: true,
    fontFamily: '"Keywright Underscore", "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace', fontSize: fittingFontSize(),
    drawBoldTextInBrightColors: false, minimumContrastRatio: 1,
    // Decorations, which draw blinking text, are among the component's proposed interfaces.
    allowProposedApi: true,
  });
  // Ctrl-Enter is a key of its own to the trainer (a line feed), which the
  // component would send as a plain Enter.
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown' && event.key === 'Enter' && event.ctrlKey) {
      pushInput('\n');
      event.preventDefault();
      return false;
    }
    return true;
  });
  terminal.open(document.getElementById('screen'));
  window.addEventListener('resize', () => {
    const size = fittingFontSize();
    if (size !== terminal.options.fontSize) terminal.options.fontSize = size;
  });
  terminal.focus();

  const page = {
    terminal,
    state: 'loading',
    exitStatus: null,
    frames: 0,
    audio: { context: null, output: null, notes: [] },
  };
  window.keywright = page;

  const statusLine = document.getElementById('status');
  function notice(text) {
    const item = document.createElement('li');
    item.textContent = text;
    document.getElementById('notices').appendChild(item);
  }

  // Keys: the component's bytes wait here until the module takes them.
  const encoder = new TextEncoder();
  const input = [];
  let inputBytes = 0;
  let wakeUp = null;
  let wakeTimer = null;

  function wakeNow() {
    if (wakeTimer !== null) clearTimeout(wakeTimer);
    wakeTimer = null;
    const wake = wakeUp;
    wakeUp = null;
    if (wake) wake();
  }

  function pushInput(text) {
    if (page.state !== 'running') return;
    const bytes = encoder.encode(text);
    input.push(bytes);
    inputBytes += bytes.length;
    wakeNow();
  }
  terminal.onData(pushInput);

  // Sound: one square wave for the speaker, switched on the audio clock.
  const sound = {
    context: null, oscillator: null, gate: null, processor: null, processorConnected: false,
    divisor: 0, on: false, scheduleAt: 0,
    tickSpeaker: 0, awake: false, nextTick: 0, idleTimer: null, timer: null, timerStart: 0, timerTicks: 0,
  };

  function makeAudio() {
    if (sound.context || typeof AudioContext === 'undefined') return;
    const context = new AudioContext();
    const output = context.createGain();
    output.gain.value = SPEAKER_VOLUME;
    output.connect(context.destination);
    const gate = context.createGain();
    gate.gain.value = 0;
    gate.connect(output);
    const oscillator = context.createOscillator();
    oscillator.type = 'square';
    oscillator.connect(gate);
    oscillator.start();
    // Runs the ticks on the audio clock; connected only while they are awake.
    const processor = context.createScriptProcessor(AUDIO_BUFFER_FRAMES, 1, 1);
    processor.onaudioprocess = onAudioBuffer;
    Object.assign(sound, { context, oscillator, gate, processor });
    page.audio.context = context;
    page.audio.output = output;
    context.onstatechange = () => { if (sound.awake) driveTicks(); };
  }

  // Browsers let a page make sound only once the user has pressed a key or clicked.
  function allowAudio() {
    makeAudio();
    if (sound.context && sound.context.state === 'suspended' && sound.awake) sound.context.resume();
  }
  document.addEventListener('keydown', allowAudio, true);
  document.addEventListener('pointerdown', allowAudio, true);

  function audioRunning() { return sound.context !== null && sound.context.state === 'running'; }

  function applySpeaker() {
    const hz = sound.divisor > 0 ? TIMER_HZ / sound.divisor : TIMER_HZ / 65536;
    if (!audioRunning()) return;
    const at = Math.max(sound.scheduleAt, sound.context.currentTime);
    sound.oscillator.frequency.setValueAtTime(hz, at);
    sound.gate.gain.setValueAtTime(sound.on ? 1 : 0, at);
    page.audio.notes.push({ time: at, hz, on: sound.on });
  }

  function runTick() {
    if (!sound.tickSpeaker) return false;
    return page.module._kw_page_tick(sound.tickSpeaker) !== 0;
  }

  // On the audio clock: every buffer runs the ticks that fall before its end,
  // each scheduling its changes at its own time on that clock.
  function onAudioBuffer(event) {
    if (!sound.processorConnected) return;
    const end = event.playbackTime + AUDIO_BUFFER_FRAMES / sound.context.sampleRate;
    while (sound.awake && sound.nextTick < end) {
      sound.scheduleAt = sound.nextTick;
      sound.nextTick += TICK_S;
      sound.awake = runTick();
    }
    if (!sound.awake) sleepTicks();
  }

  // Without audio (before the first key, or where the browser has none) the
  // ticks run on a timer, silently, on the same grid.
  function onTimer() {
    sound.timer = null;
    if (!sound.awake) return;
    if (audioRunning()) { driveTicks(); return; }
    const due = Math.floor((performance.now() - sound.timerStart) / (TICK_S * 1000));
    while (sound.awake && sound.timerTicks < due) {
      sound.timerTicks += 1;
      sound.awake = runTick();
    }
    if (!sound.awake) { sleepTicks(); return; }
    const next = sound.timerStart + (sound.timerTicks + 1) * TICK_S * 1000;
    sound.timer = setTimeout(onTimer, Math.max(0, next - performance.now()));
  }

  function driveTicks() {
    if (!sound.awake) return;
    if (sound.idleTimer !== null) { clearTimeout(sound.idleTimer); sound.idleTimer = null; }
    if (audioRunning()) {
      if (sound.timer !== null) { clearTimeout(sound.timer); sound.timer = null; }
      if (sound.processorConnected) return;
      sound.nextTick = sound.context.currentTime + TICK_S;
      sound.processor.connect(sound.context.destination);
      sound.processorConnected = true;
      return;
    }
    if (sound.context && sound.context.state === 'suspended' && navigator.userActivation &&
        navigator.userActivation.hasBeenActive) sound.context.resume();
    if (sound.timer === null) {
      sound.timerStart = performance.now();
      sound.timerTicks = 0;
      sound.timer = setTimeout(onTimer, TICK_S * 1000);
    }
  }

  function sleepTicks() {
    sound.awake = false;
    if (sound.processorConnected) {
      sound.processor.disconnect();
      sound.processorConnected = false;
    }
    if (sound.timer !== null) { clearTimeout(sound.timer); sound.timer = null; }
    if (sound.context && sound.idleTimer === null) {
      sound.idleTimer = setTimeout(() => {
        sound.idleTimer = null;
        if (!sound.awake && sound.context.state === 'running') sound.context.suspend();
      }, AUDIO_IDLE_MS);
    }
  }

  // Storage and the one program per installation.
  let lockHeld = !navigator.locks;
  let storageReady = false;

  // Only the tab that holds the installation writes to the browser's
  // storage, which takes a tab's whole view of the folder at each write.
  const NOT_THIS_TAB = 'Another tab runs the trainer and holds the class\'s files: make the changes there, ' +
    'or close it and start this one again.';

  // What the storage holds now: a tab that does not hold the installation
  // reads it anew, as the holder may have written since this tab loaded it.
  function currentStorage() {
    if (lockHeld) return Promise.resolve();
    return new Promise((resolve, reject) => {
      page.module.FS.syncfs(true, (error) => (error ? reject(error) : resolve()));
    });
  }

  function syncStorage() {
    if (!lockHeld) return Promise.reject(new Error(NOT_THIS_TAB));
    return new Promise((resolve, reject) => {
      page.module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    });
  }

  // Blinking text: the component keeps the attribute but does not draw it,
  // so each run of blinking cells gets a cover in its background colour that
  // a style sheet animation shows every other half second, as a PC blinks.
  let blinkCovers = [];
  let blinkShown = '';
  function cellBackground(cell) {
    if (cell.isBgDefault()) return theme.background;
    const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
    const index = cell.getBgColor();
    return theme[index < 8 ? names[index] : 'bright' + names[index - 8][0].toUpperCase() + names[index - 8].slice(1)];
  }
  function showBlink() {
    const buffer = terminal.buffer.active;
    const runs = [];
    const scratch = buffer.getNullCell();
    for (let y = 0; y < terminal.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      if (!line) continue;
      let start = -1;
      let colour = '';
      for (let x = 0; x <= terminal.cols; x++) {
        const cell = x < terminal.cols ? line.getCell(x, scratch) : null;
        const blinking = cell !== null && cell.isBlink() !== 0;
        const background = blinking ? cellBackground(cell) : '';
        if (start >= 0 && (!blinking || background !== colour)) {
          runs.push({ y, x: start, width: x - start, colour });
          start = -1;
        }
        if (blinking && start < 0) { start = x; colour = background; }
      }
    }
    const key = JSON.stringify(runs);
    if (key === blinkShown) return;
    blinkShown = key;
    for (const cover of blinkCovers) cover.dispose();
    blinkCovers = [];
    for (const run of runs) {
      const marker = terminal.registerMarker(buffer.viewportY + run.y - (buffer.baseY + buffer.cursorY));
      const decoration = marker && terminal.registerDecoration({ marker, x: run.x, width: run.width, layer: 'top' });
      if (!decoration) { if (marker) marker.dispose(); continue; }
      decoration.onRender((element) => {
        element.classList.add('kw-blink');
        element.style.backgroundColor = run.colour;
      });
      blinkCovers.push(marker);
    }
  }

  terminal.onWriteParsed(showBlink);

  const host = {
    write(bytes) {
      terminal.write(bytes, () => { page.frames += 1; });
    },
    takeInput(buffer) {
      let taken = 0;
      while (input.length > 0 && taken < buffer.length) {
        const chunk = input[0];
        const n = Math.min(chunk.length, buffer.length - taken);
        buffer.set(chunk.subarray(0, n), taken);
        taken += n;
        if (n === chunk.length) input.shift(); else input[0] = chunk.subarray(n);
      }
      inputBytes -= taken;
      return taken;
    },
    inputWaiting() { return inputBytes > 0; },
    sleep(timeoutMs, wake) {
      wakeUp = wake;
      if (timeoutMs >= 0) wakeTimer = setTimeout(wakeNow, timeoutMs);
    },
    arguments() {
      let letters = '';
      if (options.bw) letters += 'B';
      if (options.instructor) letters += 'i';
      return letters ? '-' + letters : '';
    },
    layout() { return options.layout; },
    lockHeldElsewhere() { return !lockHeld; },
    notice,
    ended(status) {
      page.exitStatus = status;
      page.state = 'ended';
      // The last screen stays as the trainer left it, without a cursor.
      terminal.write('\x1b[?25l');
      sleepTicks();
      if (status !== 0) statusLine.textContent = 'The trainer stopped (exit status ' + status + ').';
      document.getElementById('ended').hidden = false;
      document.getElementById('start-again').focus({ preventScroll: true });
      showTests();
    },
    speakerDivisor(divisor) { sound.divisor = divisor; applySpeaker(); },
    speakerOn(on) { sound.on = on; applySpeaker(); },
    ticksStart(speaker) { sound.tickSpeaker = speaker; sound.awake = false; },
    ticksWake() {
      if (sound.awake) return;
      sound.awake = true;
      driveTicks();
    },
    ticksStop() { sleepTicks(); sound.tickSpeaker = 0; },
  };

  function startModule() {
    if (typeof WebAssembly === 'undefined') {
      statusLine.textContent = 'This browser cannot run the trainer: it has no WebAssembly. A current browser can.';
      return;
    }
    statusLine.textContent = '';
    createKeywright({
      kwHost: host,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(module) => {
        module.FS.mkdir(STORAGE_DIR);
        module.FS.mount(module.IDBFS, {}, STORAGE_DIR);
        module.addRunDependency('storage');
        module.FS.syncfs(true, (error) => {
          if (error) notice('The browser\'s storage could not be read: ' + error);
          storageReady = true;
          module.removeRunDependency('storage');
        });
      }],
      onRuntimeInitialized() { page.state = 'running'; },
      onAbort(what) {
        page.state = 'ended';
        statusLine.textContent = 'The trainer stopped because of an internal error: ' + what;
        document.getElementById('ended').hidden = false;
      },
    }).then((module) => { page.module = module; showTests(); });
  }

  // A served page has its loader from the page itself and the module beside
  // it, which the browser compiles while it arrives; a page opened from a
  // file share, where the browser fetches no other file, loads in its place
  // the form with the module inside.
  function loadModule() {
    if (location.protocol !== 'file:') return Promise.resolve();
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'keywright-web-file.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('The trainer could not be loaded from ' + script.src + '.'));
      document.body.appendChild(script);
    });
  }

  // Resolves once this tab knows whether it holds the installation's lock,
  // which it then keeps as long as the page is open.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
        lockHeld = lock !== null;
        resolve();
        return lockHeld ? new Promise(() => {}) : undefined;
      });
    });
  }

  function askPersistentStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then((already) => (already ? true : navigator.storage.persist()))
      .then((granted) => {
        if (!granted) {
          notice('The browser keeps this page\'s files only as long as it has room: it may clear the class\'s ' +
            'history when space runs short. Download the history file now and then to keep a copy.');
        }
      });
  }

  document.getElementById('start-again').addEventListener('click', () => location.reload());

  // Start options: the form reflects the address and starts the page anew with its choice.
  const form = document.getElementById('options-form');
  form.elements.bw.checked = options.bw;
  form.elements.instructor.checked = options.instructor;
  form.elements.layout.value = options.layout || 'qwerty';
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const chosen = [];
    if (form.elements.bw.checked) chosen.push('bw');
    if (form.elements.instructor.checked) chosen.push('instructor');
    // QWERTY goes in the address only to change a class back to it.
    const layout = form.elements.layout.value;
    if (layout !== 'qwerty' || options.layout) chosen.push('layout=' + layout);
    if (page.state === 'running' &&
        !confirm('The trainer starts anew: a student\'s work not yet saved is lost. Go on?')) return;
    location.search = chosen.length ? '?' + chosen.join('&') : '';
  });

  // Teacher's files.
  const teacherMessage = document.getElementById('teacher-message');
  function say(text) { teacherMessage.textContent = text; }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  function storagePath(name) { return STORAGE_DIR + '/' + name; }

  function storedNames() {
    return page.module.FS.readdir(STORAGE_DIR).filter((name) => name !== '.' && name !== '..');
  }

  function historyName() {
    return storedNames().find((name) => name.toUpperCase() === HISTORY_FILE) || HISTORY_FILE;
  }

  document.getElementById('download-history').addEventListener('click', () => {
    if (!page.module) return;
    currentStorage().then(() => {
      const name = historyName();
      download(name, page.module.FS.readFile(storagePath(name)), 'application/octet-stream');
      say('');
    }).catch(() => say('There is no history file yet.'));
  });

  document.getElementById('download-csv').addEventListener('click', () => {
    if (!page.module) return;
    const perKey = document.getElementById('csv-keys').checked ? 1 : 0;
    currentStorage().then(() => {
      const answer = page.module.UTF8ToString(page.module._kw_page_class_csv(perKey));
      if (answer[0] === '1') {
        download('class.csv', answer.slice(1), 'text/csv');
        say('');
      } else {
        say('No CSV: ' + answer.slice(1));
      }
    }).catch((error) => say('No CSV: the browser\'s storage could not be read (' + error + ').'));
  });

  function readChosenFile(file) {
    return file.arrayBuffer().then((buffer) => new Uint8Array(buffer));
  }

  document.getElementById('upload-history').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file || !page.module) return;
    if (!lockHeld) { say(NOT_THIS_TAB); return; }
    if (page.state === 'running') {
      say('The history file can be brought in once the trainer has ended: choose Quit in it first. ' +
        'The current history file is kept.');
      return;
    }
    readChosenFile(file).then((bytes) => {
      const FS = page.module.FS;
      const checkDir = '/incoming';
      try { FS.mkdir(checkDir); } catch (error) { /* already there */ }
      FS.writeFile(checkDir + '/' + HISTORY_FILE, bytes);
      const reason = page.module.UTF8ToString(page.module._kw_page_check_history(
        page.module.allocateUTF8(checkDir)));
      FS.unlink(checkDir + '/' + HISTORY_FILE);
      if (reason) {
        say('Refused: ' + reason.replace(checkDir + '/', '') + ' The current history file is kept.');
        return;
      }
      // A copy beside the file and a rename, so that the storage holds the old file or the new one.
      const name = historyName();
      FS.writeFile(storagePath(name + '.incoming'), bytes);
      FS.rename(storagePath(name + '.incoming'), storagePath(name));
      return syncStorage().then(() => say('The history file was brought in from ' + file.name + '.'));
    }).catch((error) => say('The history file could not be brought in: ' + error.message));
  });

  function validTestName(name) { return /^[^\/\\]{1,60}\.tst$/i.test(name) && !name.startsWith('.'); }

  document.getElementById('add-tests').addEventListener('change', (event) => {
    const files = Array.from(event.target.files);
    event.target.value = '';
    if (!page.module) return;
    if (!lockHeld) { say(NOT_THIS_TAB); return; }
    const bad = files.filter((file) => !validTestName(file.name)).map((file) => file.name);
    const good = files.filter((file) => validTestName(file.name));
    Promise.all(good.map((file) => readChosenFile(file).then((bytes) => {
      page.module.FS.writeFile(storagePath(file.name), bytes);
    }))).then(syncStorage).then(() => {
      showTests();
      say((good.length ? 'Added ' + good.map((file) => file.name).join(', ') + '. ' : '') +
        (bad.length ? 'Not test files (a name ending in .tst): ' + bad.join(', ') + '.' : ''));
    }).catch((error) => say('The test files could not be added: ' + error.message));
  });

  function showTests() {
    const list = document.getElementById('tests');
    list.textContent = '';
    if (!page.module || !storageReady) return;
    for (const name of storedNames().filter((entry) => /\.tst$/i.test(entry)).sort()) {
      const item = document.createElement('li');
      item.textContent = name + ' ';
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Remove';
      remove.addEventListener('click', () => {
        if (!lockHeld) { say(NOT_THIS_TAB); return; }
        if (!confirm('Remove the test file ' + name + '?')) return;
        page.module.FS.unlink(storagePath(name));
        syncStorage().then(() => { showTests(); say('Removed ' + name + '.'); });
      });
      item.appendChild(remove);
      list.appendChild(item);
    }
  }
  document.getElementById('teacher').addEventListener('toggle', showTests);

  makeAudio();
  askPersistentStorage();
  Promise.all([loadModule(), takeLock()]).then(startModule, (error) => { statusLine.textContent = error.message; });
})();
