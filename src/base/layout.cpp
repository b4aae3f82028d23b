// Looking layouts up by id and by the name a command line gives.
#include "base/layout.h"

namespace kw {

const Layout& layout_of(LayoutId id) {
    const auto at = static_cast<std::size_t>(id);
    return at < Layouts.size() ? *Layouts[at] : QwertyLayout;
}

const Layout* find_layout(std::string_view name) {
    for (const Layout* layout : Layouts) {
        if (layout->name == name) return layout;
    }
    return nullptr;
}

std::string layout_names() {
    std::string names;
    for (std::size_t i = 0; i < Layouts.size(); ++i) {
        if (i > 0) names += i + 1 == Layouts.size() ? " and " : ", ";
        names += Layouts[i]->name;
    }
    return names;
}

}  // namespace kw
