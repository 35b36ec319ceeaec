// The question before a fenro:// request is carried out.

#include "fenro/app/services/URLQuestion.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "platform/qt/QtText.h"

namespace fenro::shots {

using platform::qt::qstr;

void addURLQuestionShots(wendrix::ShotBook& book) {
    const auto question = [](std::string asked) {
        // The text is captured by value, because the maker returned here is called when the outer
        // lambda's own argument is already gone.
        return [asked] {
            auto made = URLQuestion::make(QStringLiteral("Fenro"), qstr(Words::urlAskTitle(std::nullopt, "Fenro")),
                                          qstr(Words::urlAskDetail(asked)));
            // Set before the widget is shown, since Qt ignores a change of modality on a visible
            // window.
            made->setWindowModality(Qt::NonModal);
            // Ownership moves from the pointer that make returns to the plain QWidget pointer that
            // the shot takes.
            return std::unique_ptr<QWidget>(made.release());
        };
    };
    book.addInBothLooks("urlQuestion", QSize(URLQuestion::questionWidth, 194), question(Words::cmd2(Command::leftHalf)));
    book.addInBothLooks("urlQuestion.ignore", QSize(URLQuestion::questionWidth, 194), question(Words::urlAskIgnore(std::nullopt)));
}

} // namespace fenro::shots
