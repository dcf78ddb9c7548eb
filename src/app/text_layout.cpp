#include "app/text_layout.h"

#include <algorithm>
#include <cassert>

namespace tf {

namespace {

constexpr int kSmallestReadable = 10;          // pixels; smaller letters cannot be read on a phone
const char* const kEllipsis = "\xE2\x80\xA6";  // "…"

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the UTF-8 letter that starts at `i`.
std::size_t letterEnd(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && continuation(s[i])) ++i;
    return i;
}

void dropLastLetter(std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && continuation(s[i - 1])) --i;
    s.erase(i > 0 ? i - 1 : 0);
}

std::vector<std::string> words(const std::string& paragraph) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        while (i < paragraph.size() &&
               (paragraph[i] == ' ' || paragraph[i] == '\t' || paragraph[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < paragraph.size() && paragraph[j] != ' ' && paragraph[j] != '\t' &&
               paragraph[j] != '\r')
            ++j;
        if (j > i) out.push_back(paragraph.substr(i, j - i));
        i = j;
    }
    return out;
}

struct Wrapped {
    std::vector<std::string> lines;
    bool wordsFit = true;  ///< no word (or, when breaking, no letter) is wider than the box
};

// Greedy wrapping: as many words on a line as fit. With `breakWords` a word wider than
// the box is broken between letters, else it stands alone on its line, too wide.
Wrapped wrap(const std::string& text, int size, int maxWidth, bool breakWords,
             const TextMeasure& m) {
    Wrapped out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        for (const std::string& word : words(paragraph)) {
            if (!line.empty()) {
                std::string longer = line + " " + word;
                if (m.width(longer, size) <= maxWidth) {
                    line = std::move(longer);
                    continue;
                }
                out.lines.push_back(std::move(line));
            }
            line = word;
            if (m.width(line, size) <= maxWidth) continue;
            if (!breakWords) {
                out.wordsFit = false;
                continue;
            }
            std::string piece;
            for (std::size_t i = 0; i < word.size();) {
                const std::size_t e = letterEnd(word, i);
                const std::string letter = word.substr(i, e - i);
                if (!piece.empty() && m.width(piece + letter, size) > maxWidth) {
                    out.lines.push_back(std::move(piece));
                    piece.clear();
                }
                piece += letter;
                i = e;
            }
            if (m.width(piece, size) > maxWidth) out.wordsFit = false;
            line = std::move(piece);
        }
        out.lines.push_back(std::move(line));  // an empty paragraph is a blank line
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

int blockHeight(std::size_t lines, const LineMetrics& lm) {
    if (lines == 0) return 0;
    return static_cast<int>(lines - 1) * lm.skip + lm.height;
}

struct Attempt {
    TextLayout layout;
    bool fits = false;
};

LineMetrics metricsAt(int size, const TextMeasure& m) {
    LineMetrics lm = m.lines(size);
    lm.height = std::max(lm.height, 1);
    lm.skip = std::max(lm.skip, 1);
    return lm;
}

void finish(TextLayout& l, const TextMeasure& m) {
    l.widths.clear();
    l.width = 0;
    for (const std::string& line : l.lines) {
        l.widths.push_back(line.empty() ? 0 : m.width(line, l.pixelSize));
        l.width = std::max(l.width, l.widths.back());
    }
    l.height = blockHeight(l.lines.size(), l.metrics);
}

Attempt attempt(const std::string& text, int size, int boxWidth, int boxHeight,
                const TextMeasure& m) {
    Attempt a;
    a.layout.pixelSize = size;
    a.layout.metrics = metricsAt(size, m);
    Wrapped w = wrap(text, size, boxWidth, false, m);
    a.layout.lines = std::move(w.lines);
    a.fits = w.wordsFit && blockHeight(a.layout.lines.size(), a.layout.metrics) <= boxHeight;
    return a;
}

// The smallest size did not fit either: break long words and leave out what falls below
// the box, so that nothing is drawn outside it.
TextLayout cutToFit(const std::string& text, int size, int boxWidth, int boxHeight,
                    const TextMeasure& m) {
    TextLayout l;
    l.pixelSize = size;
    l.metrics = metricsAt(size, m);
    l.cut = true;
    l.lines = wrap(text, size, boxWidth, true, m).lines;
    for (std::string& line : l.lines)
        if (m.width(line, size) > boxWidth) line.clear();  // not even one letter fits
    const std::size_t room =
        boxHeight < l.metrics.height
            ? 0
            : 1 + static_cast<std::size_t>((boxHeight - l.metrics.height) / l.metrics.skip);
    if (l.lines.size() > room) {
        l.lines.resize(room);
        if (room > 0) {
            std::string& last = l.lines.back();
            while (!last.empty() && m.width(last + kEllipsis, size) > boxWidth)
                dropLastLetter(last);
            while (!last.empty() && last.back() == ' ') last.pop_back();
            if (m.width(last + kEllipsis, size) <= boxWidth) last += kEllipsis;
        }
    }
    return l;
}

}  // namespace

int smallestTextSize(int pixelSize) {
    if (pixelSize <= kSmallestReadable) return pixelSize;
    return std::max(kSmallestReadable, pixelSize / 2);
}

TextLayout layoutText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                      const TextMeasure& measure) {
    assert(measure.width && measure.lines);
    if (!measure.width || !measure.lines) return {};
    if (text.empty() || pixelSize < 1 || boxWidth < 1 || boxHeight < 1) return {};
    Attempt best = attempt(text, pixelSize, boxWidth, boxHeight, measure);
    if (!best.fits) {
        const int smallest = smallestTextSize(pixelSize);
        Attempt low = smallest < pixelSize ? attempt(text, smallest, boxWidth, boxHeight, measure)
                                           : Attempt{};
        if (!low.fits) {
            TextLayout cut = cutToFit(text, smallest, boxWidth, boxHeight, measure);
            finish(cut, measure);
            return cut;
        }
        // Larger letters take more room, so the largest size that fits lies between.
        // Hinting can make that not quite true; whatever is found was seen to fit.
        int lo = smallest, hi = pixelSize;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            Attempt a = attempt(text, mid, boxWidth, boxHeight, measure);
            if (a.fits) {
                lo = mid;
                low = std::move(a);
            } else {
                hi = mid;
            }
        }
        best = std::move(low);
    }
    finish(best.layout, measure);
    return best.layout;
}

}  // namespace tf
