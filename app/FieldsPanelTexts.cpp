/*
 * Changes only what the field map displays, never its stored values. Field names lose their
 * surrounding whitespace, and media type names go through FormatDisplayName with the row's media
 * type id. Horizontal header captions are looked up by the column's field name, falling back to
 * that name.
 */
#include "app/FieldsPanelTexts.h"

#include "fields/FormatNames.h"
#include "tracks/FieldMapModel.h"

#include <QHash>

namespace quillora {

namespace {

int panelColumn(const QString& fieldName) {
  const auto& columns = FieldMapModel::panelColumns();
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].fieldName == fieldName) return c;
  return -1;
}

}  // namespace

QVariant FieldsPanelTexts::data(const QModelIndex& index, int role) const {
  // The column positions are looked up once per process; a name missing from panelColumns gives
  // -1, which no index's column matches.
  static const int fieldName = panelColumn(QStringLiteral("FieldName"));
  static const int mediaTypeName = panelColumn(QStringLiteral("MediaTypeName"));
  static const int mediaTypeId = panelColumn(QStringLiteral("MediaTypeID"));
  const QVariant value = QIdentityProxyModel::data(index, role);
  if (role != Qt::DisplayRole || !index.isValid()) return value;
  if (index.column() == fieldName) return value.toString().trimmed();
  if (index.column() == mediaTypeName) {
    // The id is the edit value of the same row's MediaTypeID cell; a null id is passed as -1.
    const QVariant mediaType = index.siblingAtColumn(mediaTypeId).data(Qt::EditRole);
    return FormatDisplayName(mediaType.isNull() ? -1 : mediaType.toInt(), value.toString());
  }
  return value;
}

QVariant FieldsPanelTexts::headerData(int section, Qt::Orientation orientation, int role) const {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("ViewCheck"), QStringLiteral("Show")},
      {QStringLiteral("BatchCheck"), QStringLiteral("Batch")},
      {QStringLiteral("FieldName"), QStringLiteral("Field")},
      {QStringLiteral("MediaTypeName"), QStringLiteral("Type")},
      {QStringLiteral("BatchValue"), QStringLiteral("Batch Value")},
      {QStringLiteral("InternalBatchValue"), QStringLiteral("Own Value")},
  };
  const auto& columns = FieldMapModel::panelColumns();
  // Only horizontal display headers within the panel columns get captions; vertical headers and
  // other roles pass through.
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < columns.size())
    return captions.value(columns[section].fieldName, columns[section].fieldName);
  return QIdentityProxyModel::headerData(section, orientation, role);
}

}  // namespace quillora
