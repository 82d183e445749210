#include "gui/ControlFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "core/ParamNameTable.h"
#include "gui/BitmapCache.h"
#include "gui/StandardElements.h"

namespace fenwix {
namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int{c}; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

int decimalOf(const char* text) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::strtoll(text, nullptr, 10), Limits::min(), Limits::max()));
}

}  // namespace

bool LayoutElement::isNamed(std::string_view wanted) const {
    return equalIgnoringCase(name, wanted);
}

void ControlFactory::createControls(const XmlNode* first, CFrame* frame, CViewContainer* parent,
                                    CControlListener* listener) {
    for (const XmlNode* node = first; node; node = node->nextInOrder) {
        createControl(*node, frame, parent, listener);
    }
}

std::unique_ptr<CView> ControlFactory::createCustomControl(const LayoutElement& /*element*/) {
    return nullptr;
}

const char* ControlFactory::findAttribute(const XmlAttributes& attributes,
                                          std::string_view name) const {
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        // The reader gives an unquoted value as an attribute of its own, after its name.
        const XmlAttribute& attribute = attributes[i];
        const bool isUnquoted =
            attribute.value.empty() && i + 1 < attributes.size() && attributes[i + 1].value.empty();
        const std::string& value = isUnquoted ? attributes[++i].name : attribute.value;
        if (equalIgnoringCase(attribute.name, name)) return value.c_str();
    }
    return nullptr;
}

const char* ControlFactory::getStringAttribute(const XmlAttributes& attributes,
                                               std::string_view name) const {
    return findAttribute(attributes, name);
}

int ControlFactory::getIntAttribute(const XmlAttributes& attributes, std::string_view name) const {
    const char* text = findAttribute(attributes, name);
    return text ? decimalOf(text) : 0;
}

int ControlFactory::getHexAttribute(const XmlAttributes& attributes, std::string_view name) const {
    const char* text = findAttribute(attributes, name);
    return text ? static_cast<int>(std::strtoull(text, nullptr, 16)) : 0;
}

bool ControlFactory::getBoolAttribute(const XmlAttributes& attributes,
                                      std::string_view name) const {
    const char* text = findAttribute(attributes, name);
    return text && (equalIgnoringCase(text, "true") || decimalOf(text) != 0);
}

CBitmap* ControlFactory::getBitmapAttribute(const XmlAttributes& attributes,
                                            std::string_view name) const {
    return getDIBAttribute(attributes, name);
}

CDIB* ControlFactory::getDIBAttribute(const XmlAttributes& attributes,
                                      std::string_view name) const {
    const int resourceNumber = getIntAttribute(attributes, name);
    return resourceNumber != 0 ? getCachedBitmap(resourceNumber) : nullptr;
}

const char* ControlFactory::getStringAttribute(const XmlNode& node, std::string_view name) const {
    return getStringAttribute(node.attributes, name);
}

int ControlFactory::getIntAttribute(const XmlNode& node, std::string_view name) const {
    return getIntAttribute(node.attributes, name);
}

int ControlFactory::getHexAttribute(const XmlNode& node, std::string_view name) const {
    return getHexAttribute(node.attributes, name);
}

bool ControlFactory::getBoolAttribute(const XmlNode& node, std::string_view name) const {
    return getBoolAttribute(node.attributes, name);
}

CBitmap* ControlFactory::getBitmapAttribute(const XmlNode& node, std::string_view name) const {
    return getBitmapAttribute(node.attributes, name);
}

CDIB* ControlFactory::getDIBAttribute(const XmlNode& node, std::string_view name) const {
    return getDIBAttribute(node.attributes, name);
}

void ControlFactory::createControl(const XmlNode& node, CFrame* frame, CViewContainer* parent,
                                   CControlListener* listener) {
    const LayoutElement element = describe(node, frame, listener);
    std::unique_ptr<CView> view = createStandardElement(*this, element);
    if (!view) view = createCustomControl(element);
    if (!view) return;

    if (!parent) {
        std::fprintf(stderr, "Something very odd happened. name=%s, tag=%d\n", node.name.c_str(),
                     element.tag);
        return;
    }
    auto* container = dynamic_cast<CViewContainer*>(parent->addView(std::move(view)));
    if (container) {
        createControls(node.firstChild, frame, container, listener);
    } else if (node.firstChild) {
        std::fputs(
            "XML is wrong! Trying to add child controls to a non ViewContainer class. "
            "Did you forget a /?\n",
            stderr);
    }
}

LayoutElement ControlFactory::describe(const XmlNode& node, CFrame* frame,
                                       CControlListener* listener) const {
    const auto number = [&](std::string_view name) { return getIntAttribute(node, name); };
    return {.name = node.name,
            .size = CRect::fromSize({number("x"), number("y")}, number("width"), number("height")),
            .listener = listener,
            .tag = paramIdOf(getStringAttribute(node, "tag")),
            .frame = frame,
            .offset = {number("xoff"), number("yoff")},
            .handleOffset = {number("offsetx"), number("offsety")},
            .attributes = node.attributes};
}

}  // namespace fenwix
