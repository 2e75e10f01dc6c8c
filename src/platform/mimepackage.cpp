/*
 * Writes and reads shared-MIME-info package XML with Qt's stream classes. The writer emits one
 * mime-type inside mime-info in the freedesktop namespace, marked as a subclass of text/plain,
 * with one comment and one glob. The reader walks the events, counting element depth, to pick the
 * first comment without a language that is a direct child of the first matching mime-type.
 */
#include "mimepackage.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString MimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

} // namespace

std::string MimePackageText(const std::string &mimeType, const std::string &comment, const std::string &globPattern)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(MimeNamespace);
    xml.writeStartElement(MimeNamespace, QStringLiteral("mime-info"));
    xml.writeStartElement(MimeNamespace, QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), QString::fromStdString(mimeType));
    // writeEmptyElement leaves the element open for attributes, so the next writeAttribute lands
    // on sub-class-of; glob below works the same way.
    xml.writeEmptyElement(MimeNamespace, QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
    xml.writeTextElement(MimeNamespace, QStringLiteral("comment"), QString::fromStdString(comment));
    xml.writeEmptyElement(MimeNamespace, QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QString::fromStdString(globPattern));
    // The two end calls close mime-type, then mime-info.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text.toStdString();
}

std::optional<std::string> ReadMimeComment(const std::string &packageText, const std::string &mimeType)
{
    QXmlStreamReader xml(QByteArray::fromStdString(packageText));
    const QString wanted = QString::fromStdString(mimeType);
    std::optional<std::string> comment;
    // typeDepth is -1 before the type is found, the depth of its element while inside it, and -2
    // after it closes, so neither branch can match again.
    int typeDepth = -1;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (typeDepth == -1 && xml.name() == QLatin1String("mime-type")
                && xml.attributes().value(QLatin1String("type")) == wanted) {
                typeDepth = depth;
            } else if (typeDepth == depth - 1 && !comment && xml.name() == QLatin1String("comment")
                       && !xml.attributes().hasAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                                         QStringLiteral("lang"))) {
                // readElementText consumes the comment's end element, so no EndElement event
                // arrives for it and depth is lowered here instead.
                comment = xml.readElementText().toStdString();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == typeDepth)
                typeDepth = -2; // the type's own element is done; later ones are duplicates
            --depth;
            break;
        default:
            break;
        }
    }
    // A parse error discards any comment already found.
    if (xml.hasError())
        return std::nullopt;
    return comment;
}
