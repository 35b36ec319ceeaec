#pragma once

#include "wendrix/tokens/Appearance.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wendrix {

// The snapshot gallery's list: each shot is a name (the PNG's file name without ".png"), a size
// and a function that makes the view in the state to show. Each area of views keeps its shots in
// one file of its own, `<Area>Shots.cpp`, whose function `add<Area>Shots` the build gathers.
class ShotBook {
public:
    using Make = std::function<std::unique_ptr<QWidget>()>;

    struct Shot {
        std::string name;
        QSize size;
        Make make;
    };

    // Adds a shot; a name already in the book is refused and kept in `duplicates`.
    void add(const std::string& name, QSize size, Make make);
    // Adds "<name>.dark" and "<name>.light": the made view with that look set on it.
    void addInBothLooks(const std::string& name, QSize size, Make make);

    const std::vector<Shot>& shots() const { return shots_; }
    const std::vector<std::string>& duplicates() const { return duplicates_; }

    // Makes the view, lays it out at the shot's size (without showing it on a screen) and grabs
    // it. A view that ends up with another size is grabbed at that size.
    static QImage render(const Shot& shot);

private:
    std::vector<Shot> shots_;
    std::vector<std::string> duplicates_;
};

} // namespace wendrix
