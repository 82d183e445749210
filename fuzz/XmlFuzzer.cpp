/*
 * Parses arbitrary input as XML and checks the links of the tree that comes out. The document's
 * own node and then each descendant go through checkChildren, and the child counts it returns are
 * summed for a last comparison with the number of descendants.
 */
#include <cstddef>

#include "Checks.h"
#include "gui/XmlReader.h"

using namespace fenwix;
using namespace fenwix::fuzz;

namespace {

/// Follows every link to and between the children of `node`, and counts them.
std::size_t checkChildren(const XmlNode& node) {
    std::size_t inOrder = 0;
    for (const XmlNode* child = node.firstChild; child; child = child->nextInOrder) {
        require(child->parent == &node, "a child knows its parent");
        require(child->textOffset <= node.text.size(), "a child stands within its parent's text");
        ++inOrder;
    }

    // For children named a, b, a, the outer loop visits the first a and the b, and the inner loop
    // counts 2 and 1, matching the 3 found in order.
    std::size_t byName = 0;
    for (const XmlNode* first = node.firstChild; first; first = first->nextOtherName) {
        for (const XmlNode* child = first; child; child = child->nextSameName) {
            require(child->name == first->name, "a chain of namesakes holds one name");
            ++byName;
        }
    }
    require(byName == inOrder, "the chains of names hold every child");
    return inOrder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const auto document = xmlParse({data, size});
    require(document->error.size() <= kMaxXmlErrorLength, "the error fits its limit");

    std::size_t linked = checkChildren(*document);
    for (const XmlNode& node : document->descendants) linked += checkChildren(node);
    // An element missing from its parent's links makes the sum too small, and one linked twice
    // makes it too large.
    require(linked == document->descendants.size(), "every element is in the tree");
    return 0;
}
