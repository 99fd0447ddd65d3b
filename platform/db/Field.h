// A column of an open dataset, read and written on the dataset's current record.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <string>

namespace korvo::db {

class Query;

// What a column holds, decided from the declared type of the column (see the driver).
enum class DataType { Unknown, String, Integer, Float, DateTime, Memo, Blob };

// The class of field object a column gets: the data type with Unknown read as String.
enum class FieldClass { String, Integer, Float, DateTime, Memo, Blob };

KORVO_API bool isNumeric(DataType type);
KORVO_API FieldClass fieldClassOf(DataType type);
KORVO_API const char* dataTypeName(DataType type);   // "String", "Float", ... for messages

// What a driver tells about a result column.
struct ColumnInfo {
    std::string name;           // as the dataset shows it (upper-cased unless quoted)
    DataType type = DataType::String;
    std::string declaredType;   // as declared in the schema, empty for an expression
    int size = 0;               // characters of a sized text type, 0 when unknown
};

class KORVO_API Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& name() const { return info_.name; }
    int index() const { return index_; }
    DataType dataType() const { return info_.type; }
    FieldClass fieldClass() const { return fieldClassOf(info_.type); }
    const std::string& declaredType() const { return info_.declaredType; }
    int size() const { return info_.size; }
    Query& dataSet() const { return dataSet_; }

    // The value in the current record; Null when the dataset has no current record.
    // Throws EDatabaseError on a closed dataset.
    const Variant& value() const;
    std::string asText() const { return value().asText(); }
    double asFloat() const { return value().asFloat(); }
    std::int64_t asInteger() const { return value().asInteger(); }
    DateTime asDateTime() const { return value().asDateTime(); }
    Blob asBlob() const { return value().asBlob(); }
    bool isNull() const { return value().isNull(); }

    // Memo or blob: a large object.
    bool isBlob() const;
    // The value as fetched or last applied, before the pending change of this record.
    Variant oldValue() const;
    // The value the pending change gives (the current value).
    Variant newValue() const { return value(); }
    // Changed since the record entered edit or insert state.
    bool modified() const;

    // Writing needs edit or insert state; the value is converted to the field's class
    // (EConvertError when it cannot be: nothing changes then). An empty text becomes null
    // in a non-text field.
    void setValue(const Variant& value);
    void setAsText(const std::string& text) { setValue(Variant(text)); }
    // As a person reads and types it: a number with the decimal separator of the format
    // settings (a point is read as well).
    std::string displayText() const { return value().displayText(); }
    void setDisplayText(const std::string& text);
    void setAsFloat(double v) { setValue(Variant(v)); }
    void setAsInteger(std::int64_t v) { setValue(Variant(v)); }
    void setAsDateTime(DateTime v) { setValue(Variant(v)); }
    void clear() { setValue(Variant()); }

private:
    friend class Query;
    Field(Query& dataSet, int index, ColumnInfo info);
    Variant convert(const Variant& value) const;

    Query& dataSet_;
    int index_;
    ColumnInfo info_;
};

} // namespace korvo::db
