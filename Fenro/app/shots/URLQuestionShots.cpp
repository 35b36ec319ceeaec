// The question before a fenro:// request is carried out.

#include "fenro/app/services/URLQuestion.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QMessageBox>

namespace fenro::shots {

void addURLQuestionShots(wendrix::ShotBook& book) {
    book.add("urlQuestion", QSize(347, 152), [] {
        return std::unique_ptr<QWidget>(URLQuestion::make(QStringLiteral("Fenro"), QString::fromStdString(Words::urlAskTitle(std::nullopt, "Fenro")),
                                                          QString::fromStdString(Words::urlAskDetail(Words::cmd2(Command::leftHalf))))
                                            .release());
    });
}

} // namespace fenro::shots
