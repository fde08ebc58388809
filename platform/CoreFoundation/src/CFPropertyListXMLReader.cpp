// CFPropertyListXMLReader.cpp - the XML form, parsed by libxml2 without
// network access, DTD loading or entity substitution (preference files are
// writable by every user of the machine), then walked into objects.
#include "CFPropertyListInternal.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace cf::plist {

using namespace cf::impl;

namespace {

// Lets unique_ptr free the whole tree when readXML ends. Every xmlNode pointer used in this file
// is borrowed from that tree.
struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The type is tested first, so a text or comment node never matches; the comparison is
// case-sensitive.
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// A null pointer counts as blank, since a node may carry no content.
bool isBlank(const xmlChar* text) {
    if (!text) return true;
    for (const xmlChar* p = text; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

// Walks the children of a node: elements and character data go to their
// callbacks, comments and processing instructions are skipped, and entity
// references fail, since they are never expanded.
template <class OnElement, class OnText>
void walkChildren(const xmlNode* node, OnElement&& onElement, OnText&& onText) {
    // Visits direct children only, in document order; going deeper is left to the element
    // callback.
    for (const xmlNode* c = node->children; c; c = c->next) {
        switch (c->type) {
            case XML_ELEMENT_NODE:
                onElement(c);
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                onText(c);
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            // The predefined entities and character references arrive as ordinary text, so this
            // concerns entities a document declares for itself. No break follows because fail()
            // does not return.
            case XML_ENTITY_REF_NODE:
                fail("entity references are not read");
            default:
                fail("unexpected XML node");
        }
    }
}

// The element children of a container; text between them must be blank.
std::vector<const xmlNode*> elementChildren(const xmlNode* node) {
    // The pointers stay valid only as long as the document does.
    std::vector<const xmlNode*> children;
    walkChildren(
        node, [&](const xmlNode* c) { children.push_back(c); },
        [](const xmlNode* c) {
            // Indentation between elements is expected and dropped; any other character here means
            // a malformed container.
            if (!isBlank(c->content)) fail("text outside a value element");
        });
    return children;
}

// The character content of a leaf element (UTF-8).
std::string textOf(const xmlNode* node) {
    // One value may be spread over several text and CDATA nodes, for instance around a comment, so
    // the pieces are joined: ab, a comment, then cd reads as "abcd".
    std::string text;
    walkChildren(
        node,
        [&](const xmlNode*) { fail(std::string("element inside <") + reinterpret_cast<const char*>(node->name) + ">"); },
        [&](const xmlNode* c) {
            if (c->content) text += reinterpret_cast<const char*>(c->content);
        });
    return text;
}

// libxml2 keeps node content in UTF-8 whatever encoding the file declares, so a single decoding to
// UTF-16 is enough.
std::u16string unitsOf(const xmlNode* node) {
    std::string text = textOf(node);
    std::u16string units;
    if (!decodeBytes(reinterpret_cast<const UInt8*>(text.data()), text.size(), kCFStringEncodingUTF8, false, units))
        fail("text is not UTF-8");
    return units;
}

// The value of a leaf's text, or a failure naming the leaf.
template <class T>
T parsed(std::optional<T> v, const char* what) {
    // Since fail() does not return, the optional is known to hold a value when it is dereferenced.
    if (!v) fail(what);
    return std::move(*v);
}

// Turns the node tree into objects by recursive descent, one value() call per value element. The
// builder decides on mutability; this class only checks structure.
class Walker {
public:
    explicit Walker(const Builder& b) : b_(b) {}

    Ref<CFTypeRef> value(const xmlNode* node, int depth) {
        // Bounds the recursion, so a deeply nested file cannot exhaust the stack. The top value
        // has depth 0, and the writer applies the same limit.
        if (depth > kMaxDepth) fail("nesting too deep");
        if (named(node, "dict")) return dictionary(node, depth);
        if (named(node, "array")) {
            // The array has to stay mutable while its items are appended, so finish() comes last.
            Ref<CFTypeRef> array = b_.array();
            for (const xmlNode* c : elementChildren(node))
                CFArrayAppendValue((CFMutableArrayRef)array.get(), value(c, depth + 1).get());
            return b_.finish(std::move(array));
        }
        // Blanks around a string belong to its value and are kept, whereas the integer, real and
        // date parsers trim theirs.
        if (named(node, "string")) return b_.string(unitsOf(node));
        if (named(node, "integer")) return b_.integer(parsed(parseInteger(textOf(node)), "bad <integer>"));
        if (named(node, "real")) return b_.real(parsed(parseReal(textOf(node)), "bad <real>"));
        if (named(node, "true") || named(node, "false")) {
            // Accepts an empty element or one holding only blanks; child elements and other text
            // are refused.
            if (!elementChildren(node).empty() || !isBlank(reinterpret_cast<const xmlChar*>(textOf(node).c_str())))
                fail("content inside a boolean");
            return b_.boolean(named(node, "true"));
        }
        if (named(node, "date")) return b_.date(parsed(parseISODate(textOf(node)), "bad <date>"));
        if (named(node, "data")) return b_.data(parsed(decodeBase64(textOf(node)), "bad <data>"));
        // A <key> outside the key position of a dictionary also ends here, because it is not a
        // value.
        fail(std::string("unknown element <") + reinterpret_cast<const char*>(node->name) + ">");
    }

private:
    Ref<CFTypeRef> dictionary(const xmlNode* node, int depth) {
        Ref<CFTypeRef> dict = b_.dictionary();
        // Keys and values are siblings, so children 0 and 1 form the first entry, 2 and 3 the
        // second. An odd count means that a key or value is missing.
        std::vector<const xmlNode*> children = elementChildren(node);
        if (children.size() % 2) fail("<dict> with a key and no value");
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (!named(children[i], "key")) fail("<dict> entry without <key>");
            Ref<CFTypeRef> key = b_.string(unitsOf(children[i]));
            Ref<CFTypeRef> v = value(children[i + 1], depth + 1);
            // Set rather than add, so a repeated key ends up with the value that comes last in the
            // file.
            CFDictionarySetValue((CFMutableDictionaryRef)dict.get(), key.get(), v.get());
        }
        return b_.finish(std::move(dict));
    }

    // Borrowed: the builder must outlive the walker, which readXML ensures by keeping the walker
    // local.
    const Builder& b_;
};

}  // namespace

// Parses the bytes into a tree, then builds objects from the single value inside it. The returned
// objects do not refer to the tree, which is freed on leaving.
Ref<CFTypeRef> readXML(const UInt8* bytes, std::size_t length, const Builder& builder) {
    static std::once_flag once;
    // The libxml2 set-up has to finish before several threads parse at once, so the first caller
    // runs it and the others wait.
    std::call_once(once, [] { xmlInitParser(); });
    // xmlReadMemory takes its length as an int; a larger size would be cut by the cast below.
    if (length > static_cast<std::size_t>(INT_MAX)) fail("file too large");
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_DTDVALID: external
    // entities and DTDs are neither fetched nor expanded.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    std::unique_ptr<xmlDoc, DocumentDeleter> doc(xmlReadMemory(reinterpret_cast<const char*>(bytes),
                                                               static_cast<int>(length), nullptr, nullptr, options));
    if (!doc) fail("malformed XML");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) fail("no root element");
    Walker walker(builder);
    // The <plist> wrapper is optional: any other root element is read as the value itself.
    if (!named(root, "plist")) return walker.value(root, 0);
    std::vector<const xmlNode*> children = elementChildren(root);
    // An empty wrapper and one with two values both fail, so no value is silently lost.
    if (children.size() != 1) fail("<plist> must hold one value");
    return walker.value(children.front(), 0);
}

}  // namespace cf::plist
