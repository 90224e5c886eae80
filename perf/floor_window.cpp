// The startup benchmark's floor: the least a window like the game's must do before its first paint. A bare window of
// the game's client size writes, in three labels, the texts the game writes first, each in the face and size the
// game resolves on a machine with the IPA fonts. It names the faces outright: choosing them is the game's own work,
// and part of what is measured against this floor.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

QLabel* AddLabel(QWidget& window, const char* text, const char* family, int pixelSize, int top)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    label->setFont(font);
    label->setGeometry(8, top, 521, 40);
    return label;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(537, 374);
    // The form's face: the buttons, the labels and the one radio group without a font of its own.
    AddLabel(window, "開始　B 取る P 終了 X 個　点　点　１つだけ 取れる 取れない", "IPAPGothic", 12, 8);
    // The other two radio groups' face.
    AddLabel(window, "サイズ 大 中 小 マーク数 ２ ４ ６", "IPAMincho", 11, 56);
    // The board's face at the size that fits its 22-pixel cells, with the four marks of the first deal.
    AddLabel(window, "★●◆■", "IPAMincho", 20, 104);
    window.show();
    return app.exec();
}
