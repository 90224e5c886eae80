// The window's icon: the theme's, or the copies built into the program when the theme lacks it.
#include "platform/qt/windowicon.h"

#include <algorithm>
#include <array>

#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace plat::qt {

#ifdef PLIMSA_APP_ID
namespace {

// The sizes the program carries, in the order the window manager is given them.
constexpr std::array BundledSizes = {16, 32, 48, 64, 128, 256};

QString BundledFile(int size) { return QStringLiteral(":/icons/%1x%1/apps/" PLIMSA_APP_ID ".png").arg(size); }

// The copies built into the program, each decoded when it is asked for and not kept. Qt's own icon of the six files
// would keep every size decoded for the program's whole life, though the window system is given them once: reading
// each on demand keeps the peak memory of giving them down to the largest size and the property being built.
class BundledIconEngine : public QIconEngine {
public:
    // Chosen as Qt's own icon of the files chooses (a window at a device pixel ratio above 1 asks for sizes the
    // program does not carry): the smallest size at least as large as asked, or the largest, made smaller to fit.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const auto largeEnough = std::find_if(BundledSizes.begin(), BundledSizes.end(), [&](int bundled) {
            return bundled * bundled >= size.width() * size.height();
        });
        const int bundled = largeEnough != BundledSizes.end() ? *largeEnough : BundledSizes.back();
        QSize shown(bundled, bundled);
        if (shown.width() > size.width() || shown.height() > size.height())
            shown.scale(size, Qt::KeepAspectRatio);
        return Read(bundled, shown);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int bundled : BundledSizes)
            sizes.append(QSize(bundled, bundled));
        return sizes;
    }

    QIconEngine* clone() const override { return new BundledIconEngine; }

private:
    // The file is a PNG: named so, and not guessed, the reader need not load every image plugin to ask it.
    static QPixmap Read(int size, const QSize& shown)
    {
        QImageReader reader(BundledFile(size), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        // The window system is given the pixels as they have always been: through a pixmap of the screen's
        // premultiplied format, made smaller there, and back. Converted here in place, the pixmap keeps the window
        // system's format and Qt need not copy it again.
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (image.size() != shown)
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.convertTo(QImage::Format_ARGB32);
        return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    }
};

}  // namespace

void SetWindowIcon(QApplication& application)
{
    // The bundled copies first: decoding them and looking the icon up in the theme, which parses the theme's whole
    // index, each take memory for a moment, and one after the other their peaks do not add up.
    application.setWindowIcon(QIcon(new BundledIconEngine));
    const QIcon themed = QIcon::fromTheme(QStringLiteral(PLIMSA_APP_ID));
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        application.setWindowIcon(themed);
}
#else
void SetWindowIcon(QApplication&) {}
#endif

}  // namespace plat::qt
