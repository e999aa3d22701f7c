#pragma once

#include "framework/core/config/ConfigValue.h"

#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;
class TiXmlNode;

// One or more XML definition files read into a table of named definitions, and the writer of
// a value tree back to one file.
//
// The form, both ways: every top-level element is a container (the game writes "root");
// each element inside becomes a definition under its "id". An element named "Vector" is a
// vector, one named "Integer", "Double", "Boolean", "String" or "Text" a typed leaf whose
// text or "value" attribute is its value, and any other element a node of that class whose
// attributes become untyped leaves and whose child elements become children. A node's
// "setup" attribute names a stored node whose children it starts from. Files are Latin-1.
class ConfigDocument : public ConfigNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // An empty document; a non-empty name is queued for loadAll.
    explicit ConfigDocument(const std::string& fileName = "");

    void addFile(const std::string& name);
    void clearFiles() { files_.clear(); }
    const std::vector<std::string>& files() const { return files_; }

    // The file save writes (a relative name lies in the per-user folder).
    void setSaveName(const std::string& name) { saveName_ = name; }
    const std::string& saveName() const { return saveName_; }
    // The file system's access mode for loading and saving; 0 follows the file system's own.
    void setAccessMode(int mode) { accessMode_ = mode; }
    int accessMode() const { return accessMode_; }

    // Loads every queued file in order; a later definition replaces an earlier one of the
    // same id, within a file and across files.
    void loadAll();
    // Reads one data file's definitions into the document. A missing, unreadable or empty
    // file adds nothing; malformed XML keeps what was read before the fault.
    void loadFile(const std::string& name);
    // Reads definitions from XML text in memory, in the same way. Text nested deeper than
    // kMaxNestingDepth elements is refused whole: it adds nothing.
    void loadFromText(std::string_view xml);
    // False once a load met malformed XML or refused a file: what the document holds may then
    // be only part of what the file held, and writing it over the file would lose the rest.
    // A missing or empty file is no fault.
    bool loadedCleanly() const { return loadedCleanly_; }

    // The deepest element nesting a file may have: far beyond anything the game writes, and
    // shallow enough that no reader or writer of the tree can run out of stack.
    static constexpr int kMaxNestingDepth = 256;

    // Writes the document to its save name: printed to memory, scrambled there in the
    // scrambled modes (under the name plus ".!"), then written to a temporary file that
    // replaces the old one only once it is complete. False when it could not be written;
    // the old file is then left as it was.
    bool save() const;
    // The document as save prints it, before any scrambling.
    std::string printToText() const;

    // One element and everything below it as a value, with reference count 0.
    static ConfigValue* elementToValue(const TiXmlElement& element);
    // Appends the XML form of `value` below `parent`. Inside a node, an untyped leaf becomes
    // an attribute of the parent element. A node made from a "setup" template is printed
    // without the children it shares with the template, which the attribute brings back
    // when the file is read, so reading the print gives the same tree.
    static void valueToElement(const ConfigValue& value, TiXmlNode& parent, bool insideNode);

private:
    std::vector<std::string> files_;
    std::string saveName_;
    int accessMode_ = 0;
    bool loadedCleanly_ = true;
};

// The deepest element nesting of XML text, as far as the text can be told apart without
// parsing it: comments, CDATA sections, declarations and quoted attribute values are skipped.
// Counting stops once `limit` is passed, and that depth is returned.
int xmlNestingDepth(std::string_view xml, int limit);
