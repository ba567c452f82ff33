// The fields panel as a user reads it: the field map's column names become
// short captions ("Show", "Batch", "Field"), a field's catalogue name is
// shown without the blanks and line breaks some names end in, and a media
// type by the name users know its format by ("MP4/M4A", not "MP4M4A"). The
// field map itself keeps the stored texts.
#pragma once

#include <QIdentityProxyModel>

namespace quillora {

class FieldsPanelTexts : public QIdentityProxyModel {
  Q_OBJECT
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
};

}  // namespace quillora
