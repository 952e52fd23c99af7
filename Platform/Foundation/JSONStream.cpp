#include "Platform/Foundation/JSONStream.h"

#include <cstring>
#include <string>

namespace quillet::Platform::JSON {

namespace {

using detail::Value;

constexpr size_t kChunkBytes = 64 * 1024;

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
    int64_t read(uint64_t offset, char* into, size_t size) override { return file_.readAt(offset, into, size); }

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
            Span span;
            status = scanValue(span) ? parse(span, [&](Value& value) { return reader_.member(path, value, span); })
                                     : Status::broken;
        }
        path.pop_back();
        return status;
    }

    Status array(Path& path) {
        reader_.arrayBegins(path);
        ++position_;
        skipSpace();
        if (peek() == ']') {
            ++position_;
            return Status::ok;
        }
        for (;;) {
            Status status = Status::ok;
            if (peek() == '{' && reader_.opensElements(path)) {
                const uint64_t start = position_;
                reader_.elementBegins(path);
                status = members(path);
                if (status == Status::ok) status = reader_.elementEnds(path, {start, position_});
            } else {
                Span span;
                status = scanValue(span) ? parse(span, [&](Value& value) { return reader_.element(path, value, span); })
                                         : Status::broken;
            }
            if (status != Status::ok) return status;
            skipSpace();
            int c = peek();
            ++position_;
            if (c == ']') return Status::ok;
            if (c != ',') return Status::broken;
            skipSpace();
        }
    }

    // A root that is no object: mismatch when it is well formed, as a decode into a record reports it.
    Status rootIsNotAnObject() {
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
        window_.mark(position_);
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
            const size_t available = static_cast<size_t>(window_.end() - position_);
            const char* quote = static_cast<const char*>(std::memchr(from, '"', available));
            const size_t scanned = quote ? static_cast<size_t>(quote - from) : available;
            const char* escape = static_cast<const char*>(std::memchr(from, '\\', scanned));
            if (escape) {
                // The escaped byte may lie beyond the window; at() brings it in.
                position_ += static_cast<size_t>(escape - from) + 1;
                if (peek() == -1) return false;
                ++position_;
            } else if (quote) {
                position_ += scanned + 1;
                return true;
            } else {
                position_ += available;
            }
        }
    }

    // From an opening bracket to just after the bracket that closes it.
    bool skipContainer() {
        int64_t depth = 0;
        for (;;) {
            int c = peek();
            if (c == -1) return false;
            const char* from = window_.pointer(position_);
            const char* end = from + (window_.end() - position_);
            const char* p = from;
            for (; p < end; ++p) {
                char b = *p;
                if (b == '"') break;
                if (b == '{' || b == '[') {
                    ++depth;
                } else if ((b == '}' || b == ']') && --depth == 0) {
                    position_ += static_cast<size_t>(p - from) + 1;
                    return true;
                }
            }
            position_ += static_cast<size_t>(p - from);
            if (p < end && !skipString()) return false;
        }
    }

    // Parses the bytes of one value alone and hands it over. The value is parsed as the one element of an array,
    // so that it is never a document's root: simdjson gives a scalar root no value of its own, and a decoder may
    // test any value for any type.
    template <typename Use>
    Status parse(Span span, Use&& use) {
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
        size_t count = 0;
        for (auto element : array) {
            Value value;
            if (element.get(value) || count++ > 0) return Status::broken;
            Status status = use(value);
            if (status != Status::ok) return status;
        }
        if (count != 1) return Status::broken;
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

}  // namespace quillet::Platform::JSON
