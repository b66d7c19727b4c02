#pragma once
// Every field of the records as a tree of named values, written out as JSON or as indented
// text. Names are the records' field names, so the output does not change with the language.
#include <string>
#include <vector>

#include "base/app_settings.h"
#include "image/radio_image.h"
#include "link/packets.h"
#include "model/identity.h"
#include "storage/config.h"

namespace pq::cli {

struct Field {
    enum class Kind { Number, Bool, Text, Object, List };
    Kind kind = Kind::Object;
    std::string name;  // in a list: the entry's label in the text form
    long long number = 0;
    std::string text;  // UTF-8
    std::vector<Field> items;
    bool inUse = true;  // list entries that hold nothing are left out of the text form

    Field& Add(Field f);
};

// The settings records of a configuration (channels and FM list included; the test bytes
// only with `testData`). Record texts are converted from the settings' ANSI code page.
Field ConfigurationFields(const Configuration& c, const AppSettings& settings, bool testData);

// What the radio says about itself: the identification reply and the identity record.
Field IdentificationFields(const IdentificationData& id, const IdentityRecord& identity, int codePage);

// One field that differs between two trees: its path ("Channels/7/Name"), and its value in
// each, written as LeafValue writes it; "" where a side lacks the field.
struct FieldChange {
    std::string path, a, b;
};
// Every leaf that differs, in the order of `a` then the fields only `b` has. List entries
// are matched by their name (channels by number), not by their place.
std::vector<FieldChange> DiffFields(const Field& a, const Field& b);
std::string DiffToText(const std::vector<FieldChange>& changes);
// The list of {field, a, b}; with a format version, inside {"FormatVersion": n, "Changes": [...]}.
std::string DiffToJson(const std::vector<FieldChange>& changes, int formatVersion = 0);

// Indented JSON, fields in record order, ending with a line break.
std::string ToJson(const Field& root);
// How a person reads values: texts as they are, check boxes in words.
struct ShownValues {
    std::string on, off;
};
// "Name: value" lines, objects and lists indented below their name; unused list entries left
// out. Values as JSON writes them, or as shown.
std::string ToText(const Field& root, int indent = 0, const ShownValues* shown = nullptr);

}  // namespace pq::cli
