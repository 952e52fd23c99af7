#include "Platform/Foundation/JSONStream.h"

#include <cstring>
#include <optional>
#include <string>

namespace quillet::Platform::JSON {

namespace {

using detail::Value;

constexpr size_t kChunkBytes = 64 * 1024;
// The elements of an array parsed together, up to about this many bytes.
constexpr uint64_t kBatchBytes = 32 * 1024;

// Where the bytes come from: a file read at offsets, or text in memory.
class Source {
public:
    virtual ~Source() = default;
    // Up to size bytes from the offset, fewer only at the end; -1 on a read error.
    virtual int64_t read(uint64_t offset, char* into, size_t size) = 0;
};

class FileSource : public Source {
public:
    explicit FileSource(const Files::ReadableFile& file) : file_(file) {}
    int64_t read(uint64_t offset, char* into, size_t size) override { return Files::readAt(file_, offset, into, size); }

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

private:
    std::string_view text_;
};

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A window over the document's bytes. Positions are offsets in the document; the bytes from the mark on stay in
// the window until the mark moves, so that a value can be scanned and then parsed.
class Window {
public:
    explicit Window(Source& source) : source_(source) {}

    // The byte at the position, or -1 at the end of the document or on a read error (failed() tells).
    int at(uint64_t position) {
        while (position >= base_ + length_) {
            if (!more()) return -1;
        }
        return static_cast<unsigned char>(buffer_[position - base_]);
    }
    const char* pointer(uint64_t position) const { return buffer_.data() + (position - base_); }
    // The end of the bytes in the window.
    uint64_t end() const { return base_ + length_; }
    void mark(uint64_t position) { mark_ = position; }
    bool failed() const { return failed_; }

    // Reads the next bytes into the window, keeping those from the mark on; false at the end or on a failure.
    bool more() {
        if (endReached_ || failed_) return false;
        size_t keep = static_cast<size_t>(mark_ - base_);
        if (keep > 0) {
            std::memmove(buffer_.data(), buffer_.data() + keep, length_ - keep);
            length_ -= keep;
            base_ = mark_;
        }
        if (length_ > kMaxStreamedValueBytes) {
            failed_ = true;  // one value larger than any application writes
            return false;
        }
        size_t wanted = length_ + kChunkBytes;
        if (buffer_.size() < wanted) buffer_.resize(std::max(wanted, buffer_.size() * 2));
        int64_t n = source_.read(base_ + length_, buffer_.data() + length_, kChunkBytes);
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
    Source& source_;
    std::string buffer_;
    uint64_t base_ = 0;  // the document offset of buffer_[0]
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

    Status run() {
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
    // costs far less than one parse each).
    Status array(Path& path) {
        reader_.arrayBegins(path);
        ++position_;
        skipSpace();
        if (peek() == ']') {
            ++position_;
            return Status::ok;
        }
        const bool opens = reader_.opensElements(path);
        const bool fast = !opens && !reader_.needsElementEnds(path);
        std::vector<Span> batch;
        for (;;) {
            if (fast) {
                switch (chunk(path)) {
                    case Chunk::more:
                        continue;
                    case Chunk::end:
                        return Status::ok;
                    case Chunk::broken:
                        return failure_;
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
    // "}" followed by a separator within kBatchBytes) and the parse checks the guess. A first walk over the chunk
    // finds the elements that are whole objects (a guess inside a string fails the parse, one inside an element
    // leaves that element open); they are handed, and the scanner goes on from the first that is not. none when no
    // element could be handed this way; more or end (the array's end was reached) when some were; broken when an
    // element handed was (a whole element's status is the document's).
    Chunk chunk(const Path& path) {
        failure_ = Status::broken;
        window_.mark(position_);
        while (window_.end() - position_ < kBatchBytes && window_.more()) {
        }
        if (window_.failed()) return Chunk::broken;
        const char* base = window_.pointer(position_);
        const size_t available = static_cast<size_t>(window_.end() - position_);
        size_t cut = 0;
        for (size_t i = std::min<size_t>(available, kBatchBytes); i-- > 0 && cut == 0;) {
            if (base[i] != '}') continue;
            size_t j = i + 1;
            while (j < available && isSpace(static_cast<unsigned char>(base[j]))) ++j;
            if (j < available && (base[j] == ',' || base[j] == ']')) cut = i + 1;
        }
        if (cut == 0) return Chunk::none;

        scratch_.clear();
        scratch_.reserve(cut + 2 + simdjson::SIMDJSON_PADDING);
        scratch_ += '[';
        scratch_.append(base, cut);
        scratch_ += ']';
        const char* text = scratch_.data() + 1;
        simdjson::padded_string_view view(scratch_.data(), scratch_.size(), scratch_.capacity());
        simdjson::ondemand::document document;
        simdjson::ondemand::array array;
        if (parser_.iterate(view).get(document) || document.get_array().get(array)) return Chunk::none;
        if (reader_.readsElementsWhole(path)) return handWhole(path, document, array, text, cut);
        // The whole objects, and where each starts.
        starts_.clear();
        std::optional<uint64_t> notWhole;  // where the first element that is no whole object starts
        for (auto element : array) {
            Value value;
            const char* at = nullptr;
            if (element.get(value) || value.current_location().get(at)) return Chunk::none;
            simdjson::ondemand::object object;
            size_t fields = 0;
            if (value.get_object().get(object) || object.count_fields().get(fields)) {
                notWhole = static_cast<uint64_t>(at - text);
                break;
            }
            starts_.push_back(static_cast<uint64_t>(at - text));
        }
        // A guess beyond the array's end closes the array before the chunk's end.
        const char* after = nullptr;
        if (starts_.empty() || (!notWhole && document.current_location().get(after) != simdjson::OUT_OF_BOUNDS)) {
            return Chunk::none;
        }
        // A walk that met an error leaves the document unusable: it is parsed again rather than rewound.
        if (notWhole) {
            if (parser_.iterate(view).get(document)) return Chunk::none;
        } else {
            document.rewind();
        }
        if (document.get_array().get(array)) return Chunk::none;
        size_t handed = 0;
        for (auto element : array) {
            if (handed == starts_.size()) break;
            Value value;
            if (element.get(value)) return Chunk::broken;
            failure_ = reader_.element(path, value, {position_ + starts_[handed], 0});
            if (failure_ != Status::ok) return Chunk::broken;
            ++handed;
        }
        if (notWhole) {
            position_ += *notWhole;
            return Chunk::more;
        }
        position_ += cut;
        return pastSeparator();
    }

    // The chunk's elements for a reader that reads each whole: each object is handed as it comes, and the first
    // that the reader refuses (one the guess cut short, or a bad one) is left to the scanner, which hands it alone.
    Chunk handWhole(const Path& path, simdjson::ondemand::document& document, simdjson::ondemand::array& array,
                    const char* text, size_t cut) {
        std::optional<uint64_t> lastHanded;  // where the last element handed starts
        bool stopped = false;
        for (auto element : array) {
            Value value;
            const char* at = nullptr;
            simdjson::ondemand::json_type type;
            if (element.get(value) || value.current_location().get(at) || value.type().get(type) ||
                type != simdjson::ondemand::json_type::object) {
                stopped = true;
                break;
            }
            const uint64_t start = static_cast<uint64_t>(at - text);
            if (reader_.element(path, value, {position_ + start, 0}) != Status::ok) {
                if (!lastHanded) return Chunk::none;
                position_ += start;
                return Chunk::more;
            }
            lastHanded = start;
        }
        if (!lastHanded) return Chunk::none;
        const char* after = nullptr;
        if (stopped || document.current_location().get(after) != simdjson::OUT_OF_BOUNDS) {
            // The guess went past an element that is not an object or past the array's end: the scanner goes on
            // after the last element handed.
            position_ += *lastHanded;
            window_.mark(position_);
            Span span;
            if (!scanValue(span)) return Chunk::broken;
        } else {
            position_ += cut;
        }
        return pastSeparator();
    }

    // Moves past the separator after an element: end after the array's close, more after a comma.
    Chunk pastSeparator() {
        skipSpace();
        const int c = peek();
        ++position_;
        if (c == ']') return Chunk::end;
        if (c != ',') {
            failure_ = Status::broken;
            return Chunk::broken;
        }
        skipSpace();
        return Chunk::more;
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
    // Whether one of the word's bytes is b.
    static bool hasByte(uint64_t word, char b) {
        const uint64_t x = word ^ (0x0101010101010101 * static_cast<unsigned char>(b));
        return ((x - 0x0101010101010101) & ~x & 0x8080808080808080) != 0;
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
    std::vector<uint64_t> starts_;
    Status failure_ = Status::broken;  // what a chunk that could not go on gives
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

}  // namespace quillet::Platform::JSON
