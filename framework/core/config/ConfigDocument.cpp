#include "framework/core/config/ConfigDocument.h"

#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/files/Scrambler.h"
#include "framework/core/objects/Buffer.h"
#include "framework/core/objects/TextConversion.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

JIGSAW_DEFINE_CLASS_INFO(ConfigDocument, ConfigNode)

namespace {

bool isLeafElement(const std::string& name) {
    return name == "Integer" || name == "Double" || name == "Boolean" || name == "String" ||
           name == "Text";
}

// White-space condensing is one switch for the whole library; it is set once, before the
// first parse, and never changes, so loads on two threads read the same setting.
void condenseWhiteSpaceOnce() {
    static std::once_flag once;
    std::call_once(once, [] { TiXmlBase::SetCondenseWhiteSpace(true); });
}

// Reads a plain file whole when there is no file system to ask. Empty when unreadable.
std::string readPlainFile(const std::string& name) {
    std::string normalised = name;
    normalisePath(normalised);
    std::string bytes;
    std::FILE* file = std::fopen(dataFilePath(normalised).c_str(), "rb");
    if (!file) {
        return bytes;
    }
    char chunk[4096];
    std::size_t read;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, read);
    }
    std::fclose(file);
    return bytes;
}

// An element's name must not be empty, or the file written could not be read back: a leaf or
// node with no type word is written under the name of its plainest kind.
std::string elementNameOf(const ConfigValue& value) {
    if (!value.typeWord().empty()) {
        return value.typeWord();
    }
    return value.isLeaf() ? "String" : value.isVector() ? "Vector" : "Node";
}

// The template whose children a node shares because of its "setup" attribute, or null.
const ConfigNode* setupTemplateOf(const ConfigNode& node) {
    const ConfigValue* setup = node.findChild("setup");
    if (!setup || !setup->isLeaf() || !setup->typeWord().empty()) {
        return nullptr; // only an attribute names a template
    }
    const std::string name = static_cast<const ConfigLeaf*>(setup)->narrowValue();
    return name.empty() ? nullptr : PropertyStore::findNode(name);
}

// Skips from `at` (just past an opening mark) to the end of `closing`; npos when the text
// ends first.
std::size_t skipPast(std::string_view xml, std::size_t at, std::string_view closing) {
    const std::size_t found = xml.find(closing, at);
    return found == std::string_view::npos ? found : found + closing.size();
}

// From just past the '<' of a start tag to just past its '>', stepping over quoted values.
// Sets `empty` for a tag that closes itself. npos when the text ends first.
std::size_t skipStartTag(std::string_view xml, std::size_t at, bool& empty) {
    char previous = 0;
    while (at < xml.size()) {
        const char c = xml[at];
        if (c == '"' || c == '\'') {
            at = skipPast(xml, at + 1, std::string_view(&xml[at], 1));
            if (at == std::string_view::npos) {
                return at;
            }
            previous = c;
            continue;
        }
        if (c == '>') {
            empty = previous == '/';
            return at + 1;
        }
        previous = c;
        ++at;
    }
    return std::string_view::npos;
}

// The deepest element nesting of a parsed document, walked without recursion. The text scan
// before parsing keeps the parser's own recursion bounded; this check holds the tree itself
// to the bound wherever the scan and the parser tell elements apart differently.
int parsedNestingDepth(const TiXmlNode& document) {
    int deepest = 0;
    int depth = 0;
    const TiXmlNode* node = document.FirstChild();
    while (node) {
        // As the scan counts: an element that holds nothing closes itself when written.
        if (node->ToElement() && node->FirstChild()) {
            deepest = std::max(deepest, depth + 1);
        }
        if (node->FirstChild()) {
            node = node->FirstChild();
            ++depth;
            continue;
        }
        while (node && !node->NextSibling()) {
            node = node->Parent();
            --depth;
            if (node == &document) {
                return deepest;
            }
        }
        node = node ? node->NextSibling() : nullptr;
    }
    return deepest;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// From just past "<?xml" to just past the declaration's '>', as the parser reads it: the
// values of "version", "encoding" and "standalone" are quoted and may hold a '>', anything
// else runs to a blank or the '>'. npos when the text ends first.
std::size_t skipDeclaration(std::string_view xml, std::size_t at) {
    while (at < xml.size()) {
        if (xml[at] == '>') {
            return at + 1;
        }
        if (isBlank(xml[at])) {
            ++at;
            continue;
        }
        const std::string_view rest = xml.substr(at);
        if (startsWithIgnoringCase(rest, "version") || startsWithIgnoringCase(rest, "encoding") ||
            startsWithIgnoringCase(rest, "standalone")) {
            while (at < xml.size() && xml[at] != '=' && xml[at] != '>' && !isBlank(xml[at])) {
                ++at;
            }
            while (at < xml.size() && isBlank(xml[at])) {
                ++at;
            }
            if (at < xml.size() && xml[at] == '=') {
                ++at;
                while (at < xml.size() && isBlank(xml[at])) {
                    ++at;
                }
                if (at < xml.size() && (xml[at] == '"' || xml[at] == '\'')) {
                    at = skipPast(xml, at + 1, std::string_view(&xml[at], 1));
                    continue;
                }
            }
        }
        while (at < xml.size() && xml[at] != '>' && !isBlank(xml[at])) {
            ++at;
        }
    }
    return std::string_view::npos;
}

} // namespace

int xmlNestingDepth(std::string_view xml, int limit) {
    int depth = 0;
    int deepest = 0;
    std::size_t at = 0;
    while (at < xml.size() && deepest <= limit) {
        at = xml.find('<', at);
        if (at == std::string_view::npos) {
            break;
        }
        const std::string_view rest = xml.substr(at);
        if (rest.starts_with("<!--")) {
            at = skipPast(xml, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(xml, at + 9, "]]>");
        } else if (startsWithIgnoringCase(rest, "<?xml")) {
            at = skipDeclaration(xml, at + 5);
        } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
            at = skipPast(xml, at + 2, ">");
        } else if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
            at = skipPast(xml, at + 2, ">");
        } else {
            bool empty = false;
            at = skipStartTag(xml, at + 1, empty);
            if (!empty) {
                deepest = std::max(deepest, ++depth);
            }
        }
    }
    return deepest;
}

ConfigDocument::ConfigDocument(const std::string& fileName)
    : ConfigNode("", "root") {
    if (!fileName.empty()) {
        addFile(fileName);
    }
}

void ConfigDocument::addFile(const std::string& name) {
    files_.push_back(name);
}

void ConfigDocument::loadAll() {
    // Copied: a load must not be disturbed by a file list changed meanwhile.
    const std::vector<std::string> files = files_;
    for (const std::string& name : files) {
        loadFile(name);
    }
}

void ConfigDocument::loadFile(const std::string& name) {
    if (FileSystem* fileSystem = FileSystem::get()) {
        Buffer buffer;
        // A failed load leaves the buffer empty, which parses as an empty document.
        fileSystem->loadFile(name, buffer, accessMode_);
        loadFromText(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
    } else {
        loadFromText(readPlainFile(name));
    }
}

void ConfigDocument::loadFromText(std::string_view xml) {
    if (xml.empty()) {
        return;
    }
    condenseWhiteSpaceOnce();
    // The parser and every walk of the tree recurse once per level: a file nested deeper than
    // the game ever writes is refused before it can exhaust the stack.
    if (xmlNestingDepth(xml, kMaxNestingDepth) > kMaxNestingDepth) {
        platform::logLine("refused XML nested deeper than " + std::to_string(kMaxNestingDepth) +
                          " elements");
        loadedCleanly_ = false;
        return;
    }
    // The parser reads up to a terminating zero, which the loaded bytes do not carry: parse a
    // bounded copy that has one.
    const std::string text(xml);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) {
        loadedCleanly_ = false;
    }
    if (parsedNestingDepth(document) > kMaxNestingDepth) {
        platform::logLine("refused XML nested deeper than " + std::to_string(kMaxNestingDepth) +
                          " elements");
        loadedCleanly_ = false;
        return;
    }
    // After an error the document keeps whatever was built before it.
    for (const TiXmlElement* container = document.FirstChildElement(); container;
         container = container->NextSiblingElement()) {
        for (const TiXmlElement* definition = container->FirstChildElement(); definition;
             definition = definition->NextSiblingElement()) {
            addChild(elementToValue(*definition));
        }
    }
}

ConfigValue* ConfigDocument::elementToValue(const TiXmlElement& element) {
    const char* idAttribute = element.Attribute("id");
    const std::string id = idAttribute ? idAttribute : "";
    const std::string name = element.ValueStr();

    if (name == "Vector") {
        auto* vector = new ConfigVector(id);
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            vector->append(elementToValue(*child));
        }
        return vector;
    }

    const TiXmlText* text = nullptr;
    for (const TiXmlNode* child = element.FirstChild(); child && !text;
         child = child->NextSibling()) {
        text = child->ToText();
    }

    if (isLeafElement(name)) {
        auto* leaf = new ConfigLeaf(id, name, u"");
        if (const char* value = element.Attribute("value")) {
            leaf->setValue(narrowToWide(value));
        }
        if (text) {
            leaf->setValue(narrowToWide(text->ValueStr()));
        }
        return leaf;
    }

    auto* node = new ConfigNode(id, name);
    const char* setup = element.Attribute("setup");
    if (setup && *setup) {
        if (const ConfigNode* setupTemplate = PropertyStore::findNode(setup)) {
            // The very same values: every node made from the template shares them.
            for (const auto& [childId, child] : setupTemplate->children()) {
                node->addChild(child.get());
            }
        }
    }
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (attribute->NameTStr() != "id") {
            node->addChild(
                new ConfigLeaf(attribute->NameTStr(), "", narrowToWide(attribute->ValueStr())));
        }
    }
    if (text) {
        node->addChild(new ConfigLeaf("value", "Text", narrowToWide(text->ValueStr())));
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        node->addChild(elementToValue(*child));
    }
    return node;
}

void ConfigDocument::valueToElement(const ConfigValue& value, TiXmlNode& parent, bool insideNode) {
    if (insideNode && value.isLeaf() && value.typeWord().empty() && !value.id().empty()) {
        if (TiXmlElement* owner = parent.ToElement()) {
            owner->SetAttribute(value.id(), static_cast<const ConfigLeaf&>(value).narrowValue());
            return;
        }
    }

    auto* element = new TiXmlElement(elementNameOf(value));
    parent.LinkEndChild(element);
    if (!value.id().empty()) {
        element->SetAttribute("id", value.id());
    }
    if (value.isLeaf()) {
        element->SetAttribute("value", static_cast<const ConfigLeaf&>(value).narrowValue());
    } else if (value.isNode()) {
        const auto& node = static_cast<const ConfigNode&>(value);
        const ConfigNode* setupTemplate = setupTemplateOf(node);
        for (const auto& [id, child] : node.children()) {
            // A child the template holds itself comes back from the "setup" attribute; printed
            // as well, it would add a level below every node that names its own template.
            if (setupTemplate && setupTemplate->findChild(id) == child.get()) {
                continue;
            }
            valueToElement(*child, *element, true);
        }
    } else if (value.isVector()) {
        for (const Holder<ConfigValue>& child :
             static_cast<const ConfigVector&>(value).elements()) {
            valueToElement(*child, *element, false);
        }
    }
}

std::string ConfigDocument::printToText() const {
    TiXmlDocument document;
    valueToElement(*this, document, false);
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    document.Accept(&printer);
    return printer.Str();
}

bool ConfigDocument::save() const {
    int mode = accessMode_;
    if (mode == kModeDefault) {
        const FileSystem* fileSystem = FileSystem::get();
        mode = fileSystem ? fileSystem->getMode() : kModePlainFile;
    }
    std::string bytes = printToText();
    std::string target = saveName_;
    normalisePath(target);
    if (isScrambledMode(mode)) {
        scrambleBuffer(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
        target += kScrambledSuffix;
    }
    // Never into the archive: saved files always go to disk.
    return platform::writeFileAtomically(userFilePath(target), bytes);
}
