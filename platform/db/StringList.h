// An ordered list of text lines: a statement held line by line, or a parameter list of
// NAME=VALUE lines. Owners watch it: `changing` runs before any change and may throw to refuse
// it (nothing changes then); `changed` runs after.
#pragma once

#include "platform/common/Export.h"

#include <functional>
#include <string>
#include <vector>

namespace korvo::db {

class KORVO_API StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> lines);
    StringList(const StringList& other) : lines_(other.lines_) {}        // watchers are not copied
    StringList& operator=(const StringList& other);                    // a change: watchers run

    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](int index) const;                    // throws on a bad index
    const std::vector<std::string>& lines() const { return lines_; }

    void add(std::string line);
    void insert(int index, std::string line);
    void remove(int index);
    void set(int index, std::string line);
    void clear();
    void assign(std::vector<std::string> lines);

    // Lines joined with "\n" (no trailing line break).
    std::string text() const;
    // Splits at line breaks ("\r\n" or "\n"); an empty text gives no lines.
    void setText(const std::string& text);

    // NAME=VALUE lines; names compare case-insensitively. Missing name: empty text.
    int indexOfName(const std::string& name) const;
    std::string value(const std::string& name) const;
    void setValue(const std::string& name, const std::string& value);

    std::function<void()> changing;
    std::function<void()> changed;

private:
    void change(const std::function<void()>& apply);
    std::vector<std::string> lines_;
};

} // namespace korvo::db
