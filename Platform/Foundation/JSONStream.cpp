#include "Platform/Foundation/JSONStream.h"

#include <cstring>
#include <optional>
#include <string>

#include "Platform/Foundation/ByteOrderMark.h"

namespace quillet::Platform::JSON {

namespace {

using detail::Value;

// The most bytes read at once, and the bytes read at once past the size a source had (a file that grows).
constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kPastSizeBytes = 4 * 1024;
// The elements of an array parsed together, up to about this many bytes.
constexpr uint64_t kBatchBytes = 32 * 1024;

// Where the bytes come from: a file read at offsets, or text in memory.
class Source {
public:
    virtual ~Source() = default;
    // Up to size bytes from the offset, fewer only at the end; -1 on a read error.
    virtual int64_t read(uint64_t offset, char* into, size_t size) = 0;
    // The bytes it held when the reading began.
    virtual uint64_t size() const = 0;
};

class FileSource : public Source {
public:
    explicit FileSource(const Files::ReadableFile& file) : file_(file) {}
    int64_t read(uint64_t offset, char* into, size_t size) override { return Files::readAt(file_, offset, into, size); }
    uint64_t size() const override { return file_.attributes.size; }

private:
    const Files::ReadableFile& file_;
};

class TextSource : public Source {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    int64_t read(uint64_t offset, char* into, size_t size) override {
        if (offset >= text_.size()) return 0;
        size_t n = std::min(size, text_.size() - static_cast<size_t>(offset));
        std::memcpy(into, text_.data() + offset, n);
        return static_cast<int64_t>(n);
    }
    uint64_t size() const override { return text_.size(); }

private:
    std::string_view text_;
};

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A window over the document's bytes. Positions are offsets in the document; the bytes from the mark on stay in
// the window until the mark moves, so that a value can be scanned and then parsed. One spare byte before the bytes
// and simdjson's padding after them let a run of bytes be parsed where it lies (see chunk).
class Window {
public:
    explicit Window(Source& source) : source_(source) {}

    // The byte at the position, or -1 at the end of the document or on a read error (failed() tells).
    int at(uint64_t position) {
        while (position >= base_ + length_) {
            if (!more()) return -1;
        }
        return static_cast<unsigned char>(buffer_[kHead + (position - base_)]);
    }
    const char* pointer(uint64_t position) const { return buffer_.data() + kHead + (position - base_); }
    char* pointer(uint64_t position) { return buffer_.data() + kHead + (position - base_); }
    // The bytes of the buffer from the position on, padding included.
    size_t room(uint64_t position) const { return buffer_.size() - kHead - static_cast<size_t>(position - base_); }
    // The end of the bytes in the window.
    uint64_t end() const { return base_ + length_; }
    void mark(uint64_t position) { mark_ = position; }
    // Starts the window afresh at the position, which is marked.
    void seek(uint64_t position) {
        base_ = mark_ = position;
        length_ = 0;
        endReached_ = false;
    }
    bool failed() const { return failed_; }

    // Reads the next bytes into the window, keeping those from the mark on; false at the end or on a failure.
    bool more() {
        if (endReached_ || failed_) return false;
        size_t keep = static_cast<size_t>(mark_ - base_);
        if (keep > 0) {
            std::memmove(buffer_.data() + kHead, buffer_.data() + kHead + keep, length_ - keep);
            length_ -= keep;
            base_ = mark_;
        }
        if (length_ > kMaxStreamedValueBytes) {
            failed_ = true;  // one value larger than any application writes
            return false;
        }
        // A small document takes a buffer of its size.
        const uint64_t offset = base_ + length_;
        const size_t chunk = offset < source_.size()
                                 ? static_cast<size_t>(std::min<uint64_t>(kChunkBytes, source_.size() - offset))
                                 : kPastSizeBytes;
        const size_t wanted = kHead + length_ + chunk + simdjson::SIMDJSON_PADDING;
        if (buffer_.size() < wanted) buffer_.resize(std::max(wanted, buffer_.size() * 2));
        int64_t n = source_.read(offset, buffer_.data() + kHead + length_, chunk);
        if (n < 0) {
            failed_ = true;
            return false;
        }
        if (n == 0) {
            endReached_ = true;
            return false;
        }
        length_ += static_cast<size_t>(n);
        return true;
    }

private:
    static constexpr size_t kHead = 1;

    Source& source_;
    std::string buffer_;
    uint64_t base_ = 0;  // the document offset of buffer_[kHead]
    size_t length_ = 0;
    uint64_t mark_ = 0;
    bool endReached_ = false;
    bool failed_ = false;
};

// Walks the root object, finding where each value ends by its brackets and strings; simdjson parses and checks
// every value, so the document is accepted exactly when a parse of the whole would accept it.
class Streamer {
public:
    Streamer(Source& source, ObjectStreamReader& reader) : window_(source), reader_(reader) {}

    // Where the value that starts at the position ends; none when the document ends inside it.
    std::optional<uint64_t> endOfValueAt(uint64_t begin) {
        window_.seek(begin);
        position_ = begin;
        Span span;
        if (!scanValue(span)) return std::nullopt;
        return span.end;
    }

    Status run() {
        passByteOrderMark();
        skipSpace();
        if (peek() != '{') return rootIsNotAnObject();
        Path path;
        Status status = members(path);
        if (status != Status::ok) return status;
        skipSpace();
        return peek() == -1 && !window_.failed() ? Status::ok : Status::broken;
    }

private:
    int peek() { return window_.at(position_); }

    // One byte-order mark at the document's start is passed over; spans stay offsets in the document, so a writer
    // that copies it around them keeps the mark.
    void passByteOrderMark() {
        for (size_t i = 0; i < kByteOrderMark.size(); ++i) {
            if (window_.at(i) != static_cast<unsigned char>(kByteOrderMark[i])) return;
        }
        position_ = kByteOrderMark.size();
    }

    void skipSpace() {
        while (isSpace(peek())) ++position_;
    }

    // The members of the object that starts here, up to just after its closing brace; path is the object's.
    Status members(Path& path) {
        ++position_;
        skipSpace();
        if (peek() == '}') {
            ++position_;
            return Status::ok;
        }
        for (;;) {
            Status status = member(path);
            if (status != Status::ok) return status;
            skipSpace();
            int c = peek();
            ++position_;
            if (c == '}') return Status::ok;
            if (c != ',') return Status::broken;
            skipSpace();
        }
    }

    Status member(Path& path) {
        if (peek() != '"') return Status::broken;
        const uint64_t keyStart = position_;
        window_.mark(keyStart);
        if (!skipString()) return Status::broken;
        std::string key;
        Status status = parse({keyStart, position_}, [&](Value& value) {
            std::string_view text;
            if (value.get_string().get(text)) return Status::broken;
            key.assign(text);
            return Status::ok;
        });
        if (status != Status::ok) return status;
        skipSpace();
        if (peek() != ':') return Status::broken;
        ++position_;
        skipSpace();
        path.push_back(std::move(key));
        if (peek() == '[' && reader_.streamsElements(path)) {
            status = array(path);
        } else {
            window_.mark(position_);
            Span span;
            status = scanValue(span) ? parse(span, [&](Value& value) { return reader_.member(path, value, span); })
                                     : Status::broken;
        }
        path.pop_back();
        return status;
    }

    // The elements of a streamed array. Elements handed whole are parsed in batches (one parse of many small rows
    // costs far less than one parse each): chunks whose end is guessed first, the scanner's batches where a guess
    // fails. The scanner alone would be enough for correctness, but not for speed: measured on release builds with
    // 10,000 and 50,000 generated tasks, it read a task document in about 1.5 times the CPU time of the chunks and
    // put the medium list's timeline above twice its bare-parse floor (bench/TaskDocumentReaderBenchmark,
    // bench/MediumListTimelineBenchmark). JSONStreamTests holds both ways to the result of a whole-document parse.
    Status array(Path& path) {
        reader_.arrayBegins(path);
        ++position_;
        skipSpace();
        if (peek() == ']') {
            ++position_;
            return Status::ok;
        }
        const bool opens = reader_.opensElements(path);
        const bool fast = !opens;
        std::vector<Span> batch;
        for (;;) {
            if (fast) {
                switch (chunk(path)) {
                    case Chunk::more:
                        continue;
                    case Chunk::end:
                        return Status::ok;
                    case Chunk::broken:
                        return Status::broken;
                    case Chunk::none:
                        break;
                }
            }
            Status status = Status::ok;
            if (opens && peek() == '{') {
                const uint64_t start = position_;
                reader_.elementBegins(path);
                status = members(path);
                if (status == Status::ok) status = reader_.elementEnds(path, {start, position_});
            } else {
                if (batch.empty()) window_.mark(position_);
                Span span;
                if (!scanValue(span)) return Status::broken;
                batch.push_back(span);
            }
            if (status != Status::ok) return status;
            skipSpace();
            int c = peek();
            ++position_;
            if (c != ']' && c != ',') return Status::broken;
            // An element the chunks could not take is handed at once, before the next chunk.
            if (!batch.empty() &&
                (c == ']' || opens || fast || batch.back().end - batch.front().begin >= kBatchBytes)) {
                status = parseBatch(path, batch);
                batch.clear();
                if (status != Status::ok) return status;
            }
            if (c == ']') return Status::ok;
            skipSpace();
        }
    }

    enum class Chunk { none, more, end, broken };

    // Hands a chunk of whole elements from here on at once, without scanning them: its end is guessed (the last
    // "}" followed by a separator within kBatchBytes) and the parse checks the guess (a guess inside a string fails
    // it). The elements are handed in one walk, which stops at the first that is no object or that the reader does
    // not take as ok (the guess cut it, or it is not whole in the document either): the scanner goes on from its
    // start and hands it alone, which tells which (a failed element changed nothing in the reader). Their spans'
    // ends are unknown (0). none when the element here is to be handed alone (after the ones handed, if any); more
    // or end (the array's end was reached) when the chunk was handed whole; broken when the text between elements
    // is not JSON.
    Chunk chunk(const Path& path) {
        window_.mark(position_);
        while (window_.end() - position_ < kBatchBytes && window_.more()) {
        }
        if (window_.failed()) return Chunk::broken;
        char* const text = window_.pointer(position_);
        const size_t available = static_cast<size_t>(window_.end() - position_);
        size_t cut = 0;
        for (size_t i = std::min<size_t>(available, kBatchBytes); i-- > 0 && cut == 0;) {
            if (text[i] != '}') continue;
            size_t j = i + 1;
            while (j < available && isSpace(static_cast<unsigned char>(text[j]))) ++j;
            if (j < available && (text[j] == ',' || text[j] == ']')) cut = i + 1;
        }
        if (cut == 0) return Chunk::none;

        uint64_t handedEnd = 0;  // where the elements handed end
        {
            // The chunk is parsed where it lies, as an array: the byte before it (a separator already passed, or
            // the window's spare byte) and the one after its cut are brackets during the parse, then themselves
            // again. The window does not move until then.
            Bracketed array(text, cut);
            const auto handed = handChunk(path, text, window_.room(position_) + 1, cut);
            if (!handed) return Chunk::none;
            if (*handed == kBroken) return Chunk::broken;
            handedEnd = *handed;
        }
        position_ += handedEnd;
        skipSpace();
        const int c = peek();
        ++position_;
        if (c == ']') return Chunk::end;
        if (c != ',') return Chunk::broken;
        skipSpace();
        return Chunk::more;
    }

    // Makes the bytes around a run of elements an array's brackets while it lives.
    class Bracketed {
    public:
        Bracketed(char* text, size_t size)
            : before_(text[-1]), after_(text[size]), savedBefore_(before_), savedAfter_(after_) {
            before_ = '[';
            after_ = ']';
        }
        ~Bracketed() {
            before_ = savedBefore_;
            after_ = savedAfter_;
        }
        Bracketed(const Bracketed&) = delete;
        Bracketed& operator=(const Bracketed&) = delete;

    private:
        char& before_;
        char& after_;
        const char savedBefore_, savedAfter_;
    };

    static constexpr uint64_t kBroken = UINT64_MAX;

    // Hands the elements of the chunk at text (cut bytes, bracketed; room: the bytes readable from its "[") in one
    // walk: where the elements handed end in the chunk; kBroken when the text between elements is not JSON; none
    // when the element here is to be handed alone (after the ones handed, if any, as position_ then tells).
    std::optional<uint64_t> handChunk(const Path& path, const char* text, size_t room, size_t cut) {
        simdjson::padded_string_view view(text - 1, cut + 2, room);
        simdjson::ondemand::document document;
        simdjson::ondemand::array array;
        if (parser_.iterate(view).get(document) || document.get_array().get(array)) return std::nullopt;
        // Where the value before a separator (white space, one byte, white space) that ends before `at` ends.
        auto endBefore = [&](const char* at) {
            while (at > text && isSpace(static_cast<unsigned char>(at[-1]))) --at;
            --at;
            while (at > text && isSpace(static_cast<unsigned char>(at[-1]))) --at;
            return static_cast<uint64_t>(at - text);
        };
        bool handed = false;
        for (auto element : array) {
            Value value;
            const char* at = nullptr;
            simdjson::ondemand::json_type type;
            if (element.get(value) || value.current_location().get(at)) {
                if (handed) return kBroken;
                return std::nullopt;
            }
            const uint64_t start = static_cast<uint64_t>(at - text);
            if (value.type().get(type) || type != simdjson::ondemand::json_type::object ||
                reader_.element(path, value, {position_ + start, 0}) != Status::ok) {
                position_ += start;
                return std::nullopt;
            }
            handed = true;
        }
        if (!handed) return std::nullopt;
        // The array ended at the guessed end, or at its own "]" inside the chunk.
        const char* after = nullptr;
        const auto location = document.current_location().get(after);
        if (location == simdjson::OUT_OF_BOUNDS) return cut;
        if (location == simdjson::SUCCESS) return endBefore(after);
        return kBroken;
    }

    // Parses the elements of a batch at once and hands them over one by one.
    Status parseBatch(const Path& path, const std::vector<Span>& batch) {
        size_t index = 0;
        return parseValues({batch.front().begin, batch.back().end}, batch.size(), [&](Value& value) {
            const Span span = batch[index++];
            return reader_.element(path, value, span);
        });
    }

    // A root that is no object: mismatch when it is well formed, as a decode into a record reports it.
    Status rootIsNotAnObject() {
        window_.mark(position_);
        Span span;
        if (!scanValue(span)) return Status::broken;
        Status status = parse(span, [](Value& value) { return detail::skip(value, 0); });
        if (status != Status::ok) return status;
        skipSpace();
        return peek() == -1 && !window_.failed() ? Status::mismatch : Status::broken;
    }

    // Moves past the value that starts here and gives its span; false when the document ends inside it.
    bool scanValue(Span& span) {
        span.begin = position_;
        int c = peek();
        bool scanned = false;
        if (c == '{' || c == '[') {
            scanned = skipContainer();
        } else if (c == '"') {
            scanned = skipString();
        } else {
            // A number or a literal (or garbage, which the parse refuses): up to the next separator.
            while (c != -1 && c != ',' && c != '}' && c != ']' && !isSpace(c)) c = window_.at(++position_);
            scanned = position_ > span.begin && !window_.failed();
        }
        span.end = position_;
        return scanned;
    }

    // From an opening quote to just after its closing quote.
    bool skipString() {
        ++position_;
        for (;;) {
            if (peek() == -1) return false;
            const char* from = window_.pointer(position_);
            const char* end = from + (window_.end() - position_);
            const char* p = from;
            // Eight bytes at a time while none is a quote or an escape.
            while (end - p >= 8 && !(hasByte(load(p), '"') | hasByte(load(p), '\\'))) p += 8;
            while (p < end && *p != '"' && *p != '\\') ++p;
            position_ += static_cast<size_t>(p - from);
            if (p == end) continue;
            ++position_;
            if (*p == '"') return true;
            // The escaped byte may lie beyond the window; at() brings it in.
            if (peek() == -1) return false;
            ++position_;
        }
    }

    // From an opening bracket to just after the bracket that closes it.
    bool skipContainer() {
        int64_t depth = 0;
        for (;;) {
            if (peek() == -1) return false;
            const char* from = window_.pointer(position_);
            const char* end = from + (window_.end() - position_);
            const char* p = from;
            for (;;) {
                // Eight bytes at a time while none is a quote or a bracket ('[' and ']' are '{' and '}' but for
                // the bit 0x20).
                while (end - p >= 8) {
                    const uint64_t word = load(p);
                    const uint64_t folded = word | 0x2020202020202020;
                    if (hasByte(word, '"') | hasByte(folded, '{') | hasByte(folded, '}')) break;
                    p += 8;
                }
                if (p == end) break;
                const char b = *p;
                if (b == '"') break;
                if (b == '{' || b == '[') {
                    ++depth;
                } else if ((b == '}' || b == ']') && --depth == 0) {
                    position_ += static_cast<size_t>(p - from) + 1;
                    return true;
                }
                ++p;
            }
            position_ += static_cast<size_t>(p - from);
            if (p < end && !skipString()) return false;
        }
    }

    static uint64_t load(const char* p) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // Not 0 when one of the word's bytes is b (a mask, so that several tests are or-ed without branches).
    static uint64_t hasByte(uint64_t word, char b) {
        const uint64_t x = word ^ (0x0101010101010101 * static_cast<unsigned char>(b));
        return (x - 0x0101010101010101) & ~x & 0x8080808080808080;
    }

    // Parses the bytes of one value alone and hands it over.
    template <typename Use>
    Status parse(Span span, Use&& use) {
        return parseValues(span, 1, use);
    }

    // Parses bytes holding `count` values separated by commas and hands them over in turn. They are parsed as the
    // elements of an array, so that none is a document's root: simdjson gives a scalar root no value of its own,
    // and a decoder may test any value for any type.
    template <typename Use>
    Status parseValues(Span span, size_t count, Use&& use) {
        const size_t size = static_cast<size_t>(span.end - span.begin);
        scratch_.clear();
        scratch_.reserve(size + 2 + simdjson::SIMDJSON_PADDING);
        scratch_ += '[';
        scratch_.append(window_.pointer(span.begin), size);
        scratch_ += ']';
        simdjson::padded_string_view view(scratch_.data(), scratch_.size(), scratch_.capacity());
        simdjson::ondemand::document document;
        simdjson::ondemand::array array;
        if (parser_.iterate(view).get(document) || document.get_array().get(array)) return Status::broken;
        size_t handed = 0;
        for (auto element : array) {
            Value value;
            if (element.get(value) || handed++ == count) return Status::broken;
            Status status = use(value);
            if (status != Status::ok) return status;
        }
        if (handed != count) return Status::broken;
        const char* trailing = nullptr;
        if (document.current_location().get(trailing) != simdjson::OUT_OF_BOUNDS) return Status::broken;
        return Status::ok;
    }

    Window window_;
    ObjectStreamReader& reader_;
    simdjson::ondemand::parser parser_;
    std::string scratch_;
    uint64_t position_ = 0;
};

}  // namespace

Status streamObject(const Files::ReadableFile& file, ObjectStreamReader& reader) {
    FileSource source(file);
    return Streamer(source, reader).run();
}

Status streamObject(std::string_view text, ObjectStreamReader& reader) {
    TextSource source(text);
    return Streamer(source, reader).run();
}

namespace {

// A reader for a streamer that only scans.
class NoReader : public ObjectStreamReader {
public:
    bool streamsElements(const Path&) const override { return false; }
    Status member(const Path&, Value&, Span) override { return Status::broken; }
    void arrayBegins(const Path&) override {}
    Status element(const Path&, Value&, Span) override { return Status::broken; }
};

std::optional<uint64_t> valueEnd(Source& source, uint64_t begin) {
    NoReader none;
    return Streamer(source, none).endOfValueAt(begin);
}

}  // namespace

std::optional<uint64_t> valueEnd(const Files::ReadableFile& file, uint64_t begin) {
    FileSource source(file);
    return valueEnd(source, begin);
}

std::optional<uint64_t> valueEnd(std::string_view text, uint64_t begin) {
    TextSource source(text);
    return valueEnd(source, begin);
}

}  // namespace quillet::Platform::JSON
