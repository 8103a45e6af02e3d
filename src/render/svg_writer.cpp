/*
 * Turns a scene into a standalone SVG document held in memory. SceneSvg writes the root element,
 * then the background, then each word's box, text and label; SVG paints in document order, so this
 * order decides what lies on top. Positions and sizes inside the root are canvas pixels, and the
 * viewBox alone scales them to the output size. Words become either text elements or filled paths,
 * as the choices ask.
 */
#include "render/svg_writer.h"

#include <QFontInfo>
#include <QPainterPath>
#include <QXmlStreamWriter>

#include "platform/trace.h"
#include "render/cloud_scene.h"
#include "render/picture_bytes.h"

namespace {

QString Number(double value) {
    // Two decimals are a hundredth of a pixel; trailing zeros are dropped.
    QString text = QString::number(value, 'f', 2);
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    // A small negative such as -0.004 is printed as "-0.00" and trimmed to "-0" by now.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString Colour(QRgb rgb) {
    return QColor::fromRgb(rgb).name(QColor::HexRgb);
}

// Builds the `d` attribute in absolute coordinates, closing every subpath. A move to 0,0 and a
// line to 10,0 give "M0 0L10 0Z".
QString PathData(const QPainterPath& path) {
    QString d;
    d.reserve(path.elementCount() * 12);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                // A new subpath closes the one before it; the last one is closed after the loop.
                if (i > 0) d += 'Z';
                d += 'M' + Number(e.x) + ' ' + Number(e.y);
                break;
            case QPainterPath::LineToElement:
                d += 'L' + Number(e.x) + ' ' + Number(e.y);
                break;
            // Qt stores a cubic curve as three elements: this one holds the first control point,
            // and the two data elements after it add the second control point and the end point to
            // the same C command.
            case QPainterPath::CurveToElement:
                d += 'C' + Number(e.x) + ' ' + Number(e.y);
                break;
            case QPainterPath::CurveToDataElement:
                d += ' ' + Number(e.x) + ' ' + Number(e.y);
                break;
        }
    }
    if (!path.isEmpty()) d += 'Z';
    return d;
}

void WriteBackground(QXmlStreamWriter& xml, const CloudScene& scene) {
    const QString w = QString::number(scene.canvas.width());
    const QString h = QString::number(scene.canvas.height());
    // Without a picture the background is one flat colour. Both forms leave out x and y, which
    // default to 0, so they cover the canvas from its corner.
    if (scene.picture.isNull()) {
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("width"), w);
        xml.writeAttribute(QStringLiteral("height"), h);
        xml.writeAttribute(QStringLiteral("fill"), Colour(scene.background));
        return;
    }
    xml.writeEmptyElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("width"), w);
    xml.writeAttribute(QStringLiteral("height"), h);
    // The picture is stretched over the whole canvas, whatever its own proportions.
    xml.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    // The picture is embedded as PNG data, so the SVG needs no second file. The xlink prefix is
    // the one SceneSvg declares on the root.
    xml.writeAttribute(QStringLiteral("xlink:href"),
                       QStringLiteral("data:image/png;base64,") +
                           QString::fromLatin1(PngBytes(scene.picture).toBase64()));
}

void WriteBoundary(QXmlStreamWriter& xml, const SceneWord& word) {
    if (!word.boundary || word.box.width() <= 0 || word.box.height() <= 0) return;
    xml.writeEmptyElement(QStringLiteral("rect"));
    // SVG centres a stroke on its edge, so the rectangle is moved in by half a pixel. A box at 10
    // with width 20 becomes x 10.5 and width 19, and its line covers exactly 10 to 30.
    xml.writeAttribute(QStringLiteral("x"), Number(word.box.left() + 0.5));
    xml.writeAttribute(QStringLiteral("y"), Number(word.box.top() + 0.5));
    xml.writeAttribute(QStringLiteral("width"), Number(word.box.width() - 1));
    xml.writeAttribute(QStringLiteral("height"), Number(word.box.height() - 1));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), Colour(word.color));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
}

// Writes no transform, so the path must already be turned and placed in canvas pixels.
void WriteOutline(QXmlStreamWriter& xml, const QPainterPath& path, QRgb color) {
    if (path.isEmpty()) return;
    xml.writeEmptyElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"), PathData(path));
    xml.writeAttribute(QStringLiteral("fill"), Colour(color));
}

// One text element in the word's font, its baseline `ascent` below `cell`
// in the text's own frame, turned about the pen.
void WriteText(QXmlStreamWriter& xml, const CloudScene& scene, const SceneWord& word, bool label) {
    const QFont font = SceneFont(scene, word, label);
    const QPointF cell = label ? word.labelOffset : QPointF();
    const int ascent = label ? word.labelAscent : word.ascent;
    xml.writeStartElement(QStringLiteral("text"));
    // Without this, SVG would collapse runs of spaces in the label and drop those at its ends.
    if (label) xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeAttribute(QStringLiteral("x"), Number(word.pen.x() + cell.x()));
    // SVG places text by its baseline, not its top. With the pen at y 100, a word of ascent 16
    // goes to 116, and a label offset by 20 with ascent 8 goes to 128.
    xml.writeAttribute(QStringLiteral("y"), Number(word.pen.y() + cell.y() + ascent));
    // QFontInfo names the family Qt really matched, which can differ from the one the font asks
    // for.
    xml.writeAttribute(QStringLiteral("font-family"), QFontInfo(font).family());
    // QFont::pixelSize is -1 for a font sized in points, so SceneFont has to return one sized in
    // pixels.
    xml.writeAttribute(QStringLiteral("font-size"), QString::number(font.pixelSize()) + "px");
    xml.writeAttribute(QStringLiteral("font-weight"), font.weight() >= QFont::Bold
                                                          ? QStringLiteral("bold")
                                                          : QStringLiteral("normal"));
    xml.writeAttribute(QStringLiteral("font-style"),
                       font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    xml.writeAttribute(QStringLiteral("fill"), Colour(word.color));
    // The label turns about the word's pen too, which keeps the two together. With angle -90, pen
    // 50,80 and ascent 16, the baseline start 50,96 lands at 66,80 and the text reads upward.
    if (word.angle != 0)
        xml.writeAttribute(QStringLiteral("transform"),
                           QStringLiteral("rotate(%1 %2 %3)")
                               .arg(word.angle)
                               .arg(Number(word.pen.x()), Number(word.pen.y())));
    xml.writeCharacters(label ? word.labelText : word.text);
    xml.writeEndElement();
}

}  // namespace

QByteArray SceneSvg(const CloudScene& scene, const SvgChoices& choices) {
    TRACE_ENTRY();
    // An empty canvas gives no bytes at all rather than a document with an empty viewBox.
    if (scene.canvas.isEmpty()) return {};
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // A size in millimetres takes precedence over `pixels` and gives the drawing a physical size
    // for print.
    if (!choices.millimetres.isEmpty()) {
        xml.writeAttribute(QStringLiteral("width"), Number(choices.millimetres.width()) + "mm");
        xml.writeAttribute(QStringLiteral("height"), Number(choices.millimetres.height()) + "mm");
    } else {
        xml.writeAttribute(QStringLiteral("width"), QString::number(choices.pixels.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(choices.pixels.height()));
    }
    xml.writeAttribute(
        QStringLiteral("viewBox"),
        QStringLiteral("0 0 %1 %2").arg(scene.canvas.width()).arg(scene.canvas.height()));
    // Lets the canvas fill the output exactly when rounding has changed the aspect: 300 x 200
    // shown at 100 x 67 is scaled by 0.333 across and 0.335 down, with no margin left over.
    xml.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Word cloud"));
    if (!choices.transparent) WriteBackground(xml, scene);
    for (const SceneWord& word : scene.words) {
        WriteBoundary(xml, word);
        // The box above is written in both modes. Here the label needs no check of its own,
        // because WriteOutline writes nothing for an empty path.
        if (choices.outlines) {
            WriteOutline(xml, WordOutline(scene, word), word.color);
            WriteOutline(xml, LabelOutline(scene, word), word.color);
            continue;
        }
        WriteText(xml, scene, word, false);
        if (word.label) WriteText(xml, scene, word, true);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
