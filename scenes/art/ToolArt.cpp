// Tool names, part matrices and the dispatch to each tool's builder.
#include "scenes/art/ToolArt.h"

#include "scenes/art/ShapeKit.h"
#include "scenes/art/ToolModelKit.h"

namespace art {

// BuildToolModel also uses this as the root part's name. A value outside the enum falls past the
// switch to "Unknown".
const char* ToolName(ToolKind kind) {
    switch (kind) {
    case ToolKind::Bling: return "Bling";
    case ToolKind::Braces: return "Braces";
    case ToolKind::Change: return "Change";
    case ToolKind::Color: return "Color";
    case ToolKind::Dirt: return "Dirt";
    case ToolKind::Fill: return "Fill";
    case ToolKind::Shape: return "Shape";
    }
    return "Unknown";
}

glm::mat4 PartMatrix(const ArtPart& part) { return ShapeKit::place(part.position, part.euler, part.scale); }

// Walks down from the root one name at a time, multiplying each part's matrix on the right, so
// "Model/Tip" gives Model * Tip. The root's own pose is left out, and an empty path gives
// identity.
glm::mat4 ToolModel::partToTool(std::string_view path) const {
    glm::mat4 m(1.0f);
    const ArtPart* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const ArtPart* next = nullptr;
        for (const ArtPart& c : at->children)
            if (c.name == head) next = &c;
        if (!next) return glm::mat4(1.0f);
        m = m * PartMatrix(*next);
        at = next;
        // After the last name there is no slash, so the path becomes empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return m;
}

std::size_t ToolModel::triangleCount() const {
    std::size_t total = 0;
    root.visit([&](const ArtPart& p, const std::string&) { total += p.mesh.triangleCount(); });
    return total;
}

// The order matters: the pivot must exist before a builder hangs parts on it, and the builder sets
// the tip offset that addTip needs.
ToolModel BuildToolModel(ToolKind kind) {
    ToolModel model;
    model.kind = kind;
    model.root = MakePivot(ToolName(kind));
    toolkit::addModelPivot(model);
    switch (kind) {
    case ToolKind::Bling: toolbuilders::buildBling(model); break;
    case ToolKind::Braces: toolbuilders::buildBraces(model); break;
    case ToolKind::Change: toolbuilders::buildChange(model); break;
    case ToolKind::Color: toolbuilders::buildColor(model); break;
    case ToolKind::Dirt: toolbuilders::buildDirt(model); break;
    case ToolKind::Fill: toolbuilders::buildFill(model); break;
    case ToolKind::Shape: toolbuilders::buildShape(model); break;
    }
    if (WorksByRay(kind)) {
        // Everything drawn moves under one pivot, so it can slide while the tip stays where the rays start.
        ArtPart& pivot = toolkit::modelPivot(model);
        ArtPart body = MakePivot("Body");
        // A moved-from vector has no guaranteed contents, hence the clear before Body becomes the
        // pivot's only child.
        body.children = std::move(pivot.children);
        pivot.children.clear();
        pivot.add(std::move(body));
    }
    // Added after the wrapping, so the tip is Body's sibling and stays put when Body slides.
    toolkit::addTip(model);
    return model;
}

// The two exceptions keep their parts directly under Model, as the pliers' handle paths expect.
bool WorksByRay(ToolKind kind) { return kind != ToolKind::Braces && kind != ToolKind::Change; }

std::vector<ToolModel> BuildAllToolModels() {
    std::vector<ToolModel> tools;
    for (int k = 0; k < kToolKindCount; ++k) tools.push_back(BuildToolModel(static_cast<ToolKind>(k)));
    return tools;
}

} // namespace art
