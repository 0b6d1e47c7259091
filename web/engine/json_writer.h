// A small writer of JSON text: the engine answers the page in JSON, which the page's side of
// the module parses; no code is made from text at run time.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarnik {

class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // The name of the next member of an object.
    JsonWriter& key(std::string_view name) {
        comma();
        quoted(name);
        text_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& value(std::string_view s) {
        comma();
        quoted(s);
        return *this;
    }
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) {
        comma();
        text_ += b ? "true" : "false";
        return *this;
    }
    JsonWriter& value(int n) {
        comma();
        text_ += std::to_string(n);
        return *this;
    }
    JsonWriter& value(double d) {
        comma();
        char number[32];
        std::snprintf(number, sizeof number, "%.10g", std::isfinite(d) ? d : 0.0);
        text_ += number;
        return *this;
    }
    // A value that is JSON already, written as it is.
    JsonWriter& raw(std::string_view json) {
        comma();
        text_ += json;
        return *this;
    }
    template <class T> JsonWriter& member(std::string_view name, const T& v) {
        return key(name).value(v);
    }
    const std::string& text() const { return text_; }

private:
    JsonWriter& open(char c) {
        comma();
        text_ += c;
        first_ = true;
        return *this;
    }
    JsonWriter& close(char c) {
        text_ += c;
        first_ = false;
        return *this;
    }
    void comma() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!first_) {
            text_ += ',';
        }
        first_ = false;
    }
    void quoted(std::string_view s) {
        text_ += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

} // namespace tarnik
