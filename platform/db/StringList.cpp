/*
 * Keeps the lines in a vector and sends its edits through change(), which puts the `changing` and
 * `changed` watchers around them. Index checks come before change(), so a bad index throws without
 * waking a watcher. setText() and setValue() are built on assign(), add() and set(), and so notify
 * once per call. The NAME=VALUE methods search the lines on each call and keep no index.
 */
#include "platform/db/StringList.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"

#include <algorithm>
#include <cctype>

namespace korvo::db {
StringList::StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

StringList& StringList::operator=(const StringList& other)
{
    if (this != &other) {
        // Copied before the watchers run, so a copy that fails leaves the list as it was and
        // unannounced. Self-assignment runs no watcher.
        std::vector<std::string> copy = other.lines_;
        change([&] { lines_ = std::move(copy); });
    }
    return *this;
}

const std::string& StringList::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<size_t>(index)];
}

// An exception from `changing` skips both the edit and `changed`; one from the edit skips
// `changed`.
void StringList::change(const std::function<void()>& apply)
{
    if (changing)
        changing();
    apply();
    if (changed)
        changed();
}

void StringList::add(std::string line)
{
    change([&] { lines_.push_back(std::move(line)); });
}

void StringList::insert(int index, std::string line)
{
    // An index equal to count() is allowed here and appends.
    if (index < 0 || index > count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    change([&] { lines_.insert(lines_.begin() + index, std::move(line)); });
}

// Reading the element first serves as the bounds check; erasing a bad position would be undefined.
void StringList::remove(int index)
{
    (void)operator[](index);
    change([&] { lines_.erase(lines_.begin() + index); });
}

void StringList::set(int index, std::string line)
{
    (void)operator[](index);
    change([&] { lines_[static_cast<size_t>(index)] = std::move(line); });
}

void StringList::clear()
{
    change([&] { lines_.clear(); });
}

void StringList::assign(std::vector<std::string> lines)
{
    change([&] { lines_ = std::move(lines); });
}

std::string StringList::text() const
{
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            out += '\n';
        out += lines_[i];
    }
    return out;
}

void StringList::setText(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\n\nb\n" gives "a", "" and "b": a blank line in the middle is kept, while a final line
    // break adds no empty line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    assign(std::move(lines));
}

int StringList::indexOfName(const std::string& name) const
{
    const std::string wanted = toUpper(name);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const size_t eq = lines_[i].find('=');
        // Lines without "=" are passed over, and the first of several equal names wins. Blanks
        // before "=" are part of the name.
        if (eq != std::string::npos && toUpper(lines_[i].substr(0, eq)) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

std::string StringList::value(const std::string& name) const
{
    const int i = indexOfName(name);
    if (i < 0)
        return {};
    const std::string& line = lines_[static_cast<size_t>(i)];
    // Cuts at the first "=", so "A=b=c" has the value "b=c".
    return line.substr(line.find('=') + 1);
}

void StringList::setValue(const std::string& name, const std::string& value)
{
    // An existing line keeps its position but takes the caller's spelling of the name.
    const int i = indexOfName(name);
    if (i < 0)
        add(name + "=" + value);
    else
        set(i, name + "=" + value);
}

} // namespace korvo::db
