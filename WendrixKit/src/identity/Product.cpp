/*
 * Takes the product's names from the owner settings, preferring the display name; unset keys leave
 * Product's own defaults in place.
 */
#include "wendrix/identity/Product.h"

namespace wendrix {

Product Product::from(const OwnerConfig& config) {
    Product p;
    if (auto name = config.string("CFBundleDisplayName")) p.name = *name;
    else if (auto bundleName = config.string("CFBundleName")) p.name = *bundleName;
    if (auto box = config.string("WXBoxName")) p.boxName = *box;
    return p;
}

} // namespace wendrix
