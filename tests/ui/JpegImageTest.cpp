/*
 * Checks decodeJpeg() on pictures made in memory, so no image files are needed. One helper encodes
 * a two-colour picture with libjpeg, which the good case decodes and checks for size and colour.
 * The data-driven case cuts, patches or replaces such bytes, one kind of damage to a row, and
 * expects a JpegError that gives the reason in libjpeg's words.
 */
#include <cstdio>
#include <cstdlib>

#include <QtTest>
#include <jpeglib.h>

#include "ui/JpegImage.h"

namespace {

// Encodes a small picture with libjpeg itself: the left half red, the right
// half blue, so the decoder's size, row order and colour order all show.
QByteArray redBlueJpeg(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and enlarges it as needed; the caller
    // releases it with free() once the bytes are copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    QByteArray row(width * 3, '\0');
    for (int x = 0; x < width; ++x) {
        // At width 32, columns 0 to 15 are red and 16 to 31 blue; the green byte stays 0.
        const bool left = x < width / 2;
        row[3 * x] = char(left ? 255 : 0);
        row[3 * x + 2] = char(left ? 0 : 255);
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// JPEG is lossy, so each channel has a tolerance: 232 passes for 255, 231 does not.
bool near(QRgb pixel, QColor expected) {
    return std::abs(qRed(pixel) - expected.red()) < 24 && std::abs(qGreen(pixel) - expected.green()) < 24 &&
           std::abs(qBlue(pixel) - expected.blue()) < 24;
}

}  // namespace

using cablesel::ui::decodeJpeg;
using cablesel::ui::JpegError;

class JpegImageTest : public QObject {
    Q_OBJECT
private slots:
    void decodesSizeAndColours() {
        const QImage image = decodeJpeg(redBlueJpeg(32, 16));
        QCOMPARE(image.size(), QSize(32, 16));
        for (int y : {0, 15}) {
            // Columns 2 and 29 lie well away from the colour change at 16, where compression can
            // blend the two.
            QVERIFY(near(image.pixel(2, y), Qt::red));
            QVERIFY(near(image.pixel(29, y), Qt::blue));
        }
    }

    void refusesDamagedBytes_data() {
        const QByteArray good = redBlueJpeg(32, 16);
        const qsizetype scan = good.indexOf("\xFF\xDA");  // start of the compressed picture data
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        QTest::newRow("empty") << QByteArray() << "Empty input file";
        QTest::newRow("not a JPEG") << QByteArray("GIF89a, not a JPEG at all") << "Not a JPEG file";
        QTest::newRow("cut inside the header") << good.left(40) << "Premature end of JPEG file";
        // libjpeg itself only warns here and fills in the rest; the decoder has to turn that
        // warning into an error.
        QTest::newRow("cut inside the picture data")
            << good.left(scan + (good.size() - scan) / 2) << "Premature end of JPEG file";

        // The frame header's sample precision raised from 8 to 12 bits.
        QByteArray precision = good;
        // Two marker bytes and two length bytes come before the precision, hence + 4.
        precision[precision.indexOf("\xFF\xC0") + 4] = 12;
        QTest::newRow("unsupported precision") << precision << "Unsupported JPEG data precision 12";

        // An end-of-image marker in the middle of the compressed data.
        QByteArray marker = good;
        // The scan header takes 14 bytes for three colour components, so offset 20 is already
        // inside the compressed data.
        marker.replace(scan + 20, 2, "\xFF\xD9");
        QTest::newRow("marker inside the data") << marker << "Corrupt JPEG data";
    }

    void refusesDamagedBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        try {
            decodeJpeg(bytes);
            QFAIL("damaged bytes were decoded");
        } catch (const JpegError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith("JPEG picture cannot be decoded: "), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }
};

QTEST_APPLESS_MAIN(JpegImageTest)
#include "JpegImageTest.moc"
