// The parameters of a statement: `:name` (also `:1`) in the text, one Param per distinct name
// (case-insensitive), in order of first appearance, which is their position.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace korvo::db {

class KORVO_API Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const Variant& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // The kind the value is bound as: text, float, integer, date-time, null or blob.
    VariantType boundType() const { return value_.type(); }

    void setValue(Variant value) { value_ = std::move(value); }
    void setAsText(const std::string& v) { value_ = Variant(v); }
    void setAsFloat(double v) { value_ = Variant(v); }
    void setAsInteger(std::int64_t v) { value_ = Variant(v); }
    void setAsDateTime(DateTime v) { value_ = Variant(v); }
    void setAsBlob(Blob v) { value_ = Variant(std::move(v)); }
    void clear() { value_ = Variant(); }

private:
    std::string name_;
    Variant value_;
};

class KORVO_API Params {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // By position; throws EDatabaseError on a bad index.
    Param& operator[](int index);
    const Param& operator[](int index) const;
    // By name, case-insensitive; byName throws EDatabaseError naming the parameter when absent.
    Param& byName(const std::string& name);
    const Param& byName(const std::string& name) const;
    Param* find(const std::string& name);
    const Param* find(const std::string& name) const;
    std::vector<std::string> names() const;

    // Replaces the list with `names`, keeping the value of every name that stays.
    void rebuild(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

} // namespace korvo::db
