#pragma once

#include <QString>
#include <QWidget>

namespace fenro {

// The page of a settings tab whose own page is not built yet: the tab's title and nothing else.
// Named "standIn.<tab>" so tests and the gallery can tell it from a real page.
class StandInSettingsPage : public QWidget {
public:
    StandInSettingsPage(const QString& tab, const QString& title, QWidget* parent = nullptr);
};

} // namespace fenro
