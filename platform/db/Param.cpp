/*
 * Keeps a statement's parameters as an ordered list, searched by name from the front, and carries
 * values over when the list is replaced. byName is find plus an exception, and each const overload
 * reuses its non-const twin.
 */
#include "platform/db/Param.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"

namespace korvo::db {

Param& Params::operator[](int index)
{
    if (index < 0 || index >= count())
        throw EDatabaseError("Parameter index " + std::to_string(index) + " out of range (" + std::to_string(count())
                             + " parameters)");
    return *items_[static_cast<size_t>(index)];
}

const Param& Params::operator[](int index) const { return const_cast<Params&>(*this)[index]; }

Param* Params::find(const std::string& name)
{
    for (auto& p : items_)
        if (equalsNoCase(p->name(), name))
            return p.get();
    return nullptr;
}

const Param* Params::find(const std::string& name) const { return const_cast<Params&>(*this).find(name); }

Param& Params::byName(const std::string& name)
{
    if (Param* p = find(name))
        return *p;
    throw EDatabaseError("Parameter '" + name + "' not found");
}

const Param& Params::byName(const std::string& name) const { return const_cast<Params&>(*this).byName(name); }

std::vector<std::string> Params::names() const
{
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& p : items_)
        out.push_back(p->name());
    return out;
}

// Makes new Param objects even for names that stay, so references taken earlier are dead
// afterwards. With A=5 and B=7, the names a and C give a=5 and a null C, and B is dropped. The
// lookups need the old list, so items_ is replaced last.
void Params::rebuild(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<Param>> fresh;
    for (const std::string& n : names) {
        auto p = std::make_unique<Param>(n);
        if (const Param* old = find(n))
            p->setValue(old->value());
        fresh.push_back(std::move(p));
    }
    items_ = std::move(fresh);
}

} // namespace korvo::db
