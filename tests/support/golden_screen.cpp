// Reading, writing and comparing the whole-screen goldens.
#include "support/golden_screen.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace kw::test {
namespace {

// Glyph 0 shares the blank's Unicode form; the text plane writes it as the
// null symbol so that the two stay apart.
constexpr char32_t NUL_GLYPH_FORM = 0x2400;
// A screen that changed everywhere lists only its first cells.
constexpr int LISTED_CELLS = 40;

// Without the separate form, a cell that changed between glyph 0 and the blank would look the same
// in the text plane and pass unseen.
char32_t golden_form(std::uint8_t glyph) { return glyph == 0 ? NUL_GLYPH_FORM : cp437_to_unicode(glyph); }

// Inverts golden_form by trying the glyphs in order, so the lowest number wins if two share a
// form. U+2400 gives 0; a form that no glyph has gives nothing.
std::optional<std::uint8_t> glyph_of(char32_t form) {
    for (int g = 0; g < 256; ++g) {
        if (golden_form(static_cast<std::uint8_t>(g)) == form) return static_cast<std::uint8_t>(g);
    }
    return std::nullopt;
}

// The code points of a UTF-8 line; a malformed byte stands as U+FFFD, which
// no glyph has, so the cell shows as changed.
std::vector<char32_t> decode_utf8(std::string_view line) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte's high bits tell how many bytes follow: 0xE2 shifted right by 4 is 0xE, so
        // two. A continuation byte found where a lead should be matches no pattern and gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the line counts as malformed too. Only one byte is
        // skipped, so decoding picks up again at the next one.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= line.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, and each following byte adds six more. For E2 94
        // 80 the lead gives 2, then 0x94, then 0x2500, a horizontal box line.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        points.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// The newline that ends the last row starts no further line, so a plane written with 25 newlines
// reads back as 25 rows.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An empty file gives an empty string; only one that can't be opened gives nothing.
std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// The high digit comes first and is written even when zero, so 0x07 is "07" and each attribute row
// keeps its fixed width.
std::string hex_byte(std::uint8_t value) {
    constexpr char DIGITS[] = "0123456789abcdef";
    return {DIGITS[value >> 4], DIGITS[value & 0xF]};
}

// Takes the lower-case digits that hex_byte writes; a capital or any other character gives
// nothing. "1f" goes from 1 to 1 * 16 + 15 = 31.
std::optional<std::uint8_t> parse_hex_byte(std::string_view two) {
    std::uint8_t value = 0;
    for (char ch : two) {
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = static_cast<std::uint8_t>(value * 16 + digit);
    }
    return value;
}

// One cell as a failure message shows it: the glyph, its number and its
// attribute.
std::string describe(const Cell& cell) {
    std::string text = "'";
    append_utf8(text, golden_form(cell.glyph));
    return text + "' (0x" + hex_byte(cell.glyph) + ") attr 0x" + hex_byte(cell.attr);
}

// The golden's two planes as a grid, or what is wrong with the files.
std::optional<Grid> read_golden(const std::string& text, const std::string& attrs, std::string& fault) {
    const std::vector<std::string> text_lines = lines_of(text);
    const std::vector<std::string> attr_lines = lines_of(attrs);
    // Checked before the loop, which indexes both planes by row without looking at their sizes
    // again.
    if (text_lines.size() != SCREEN_ROWS || attr_lines.size() != SCREEN_ROWS) {
        fault = "the planes hold " + std::to_string(text_lines.size()) + " and " + std::to_string(attr_lines.size()) +
                " rows, not 25";
        return std::nullopt;
    }
    Grid grid{};
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        const std::vector<char32_t> forms = decode_utf8(text_lines[static_cast<std::size_t>(r)]);
        const std::string& attr_line = attr_lines[static_cast<std::size_t>(r)];
        // Glyphs are counted as code points and not bytes, since a box glyph takes three bytes in
        // UTF-8. The attribute plane is plain ASCII, so there its length in bytes will do.
        if (forms.size() != SCREEN_COLS || attr_line.size() != 2 * SCREEN_COLS) {
            fault = "row " + std::to_string(r) + " holds " + std::to_string(forms.size()) + " glyphs and " +
                    std::to_string(attr_line.size()) + " hex digits, not 80 and 160";
            return std::nullopt;
        }
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const auto glyph = glyph_of(forms[static_cast<std::size_t>(c)]);
            // Column c has its two digits at 2c and 2c + 1: column 5 reads characters 10 and 11.
            const auto attr = parse_hex_byte(std::string_view(attr_line).substr(static_cast<std::size_t>(2 * c), 2));
            if (!glyph || !attr) {
                fault = "row " + std::to_string(r) + ", column " + std::to_string(c) + " is no glyph or attribute";
                return std::nullopt;
            }
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Cell{*glyph, *attr};
        }
    }
    return grid;
}

}  // namespace

// Every row ends with a newline, the last one too, and trailing blanks are kept: read_golden
// insists on all 80 glyphs.
std::string text_plane(const Grid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (const Cell& cell : row) append_utf8(text, golden_form(cell.glyph));
        text += '\n';
    }
    return text;
}

// Must stay in step with read_golden, which expects two digits a cell with nothing between them.
std::string attribute_plane(const Grid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (const Cell& cell : row) text += hex_byte(cell.attr);
        text += '\n';
    }
    return text;
}

::testing::AssertionResult matches_golden(const Grid& grid, const std::string& name) {
    const std::string base = std::string(KW_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("KW_UPDATE_GOLDENS");
    // A variable that is set but empty counts as not set. Any other value, even "0", rewrites the
    // golden and compares nothing.
    if (update != nullptr && *update != '\0') {
        // The attribute plane is written only once the text plane has succeeded, so a failure can
        // leave the pair out of step.
        if (write_file(base + ".text", text_plane(grid)) && write_file(base + ".attr", attribute_plane(grid)))
            return ::testing::AssertionSuccess() << "wrote " << base;
        return ::testing::AssertionFailure() << "could not write " << base << ".text and .attr";
    }
    const auto text = read_file(base + ".text");
    const auto attrs = read_file(base + ".attr");
    // Both planes are needed; one without the other counts as no golden.
    if (!text || !attrs)
        return ::testing::AssertionFailure()
               << "no golden " << base << ".text and .attr; run with KW_UPDATE_GOLDENS=1 to write it";
    std::string fault;
    const auto golden = read_golden(*text, *attrs, fault);
    // A damaged golden fails with its own reason instead of being reported as a changed screen.
    if (!golden) return ::testing::AssertionFailure() << "golden " << base << " unreadable: " << fault;

    std::ostringstream cells;
    int changed = 0;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const Cell& want = (*golden)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const Cell& got = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (want == got) continue;
            // Counting goes on past the limit so that the total is right: with 100 changed cells,
            // 40 are listed and the message adds "... and 60 more".
            if (++changed <= LISTED_CELLS)
                cells << "\n  row " << r << ", column " << c << ": expected " << describe(want) << ", got "
                      << describe(got);
        }
    }
    if (changed == 0) return ::testing::AssertionSuccess();
    if (changed > LISTED_CELLS) cells << "\n  ... and " << changed - LISTED_CELLS << " more";
    return ::testing::AssertionFailure() << "the screen differs from the golden " << name << " in " << changed
                                         << (changed == 1 ? " cell" : " cells")
                                         << " (KW_UPDATE_GOLDENS=1 takes the new look):" << cells.str()
                                         << "\nthe screen as it is now:\n"
                                         << text_plane(grid);
}

}  // namespace kw::test
