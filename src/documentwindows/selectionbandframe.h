#pragma once

#include <QWidget>

// The band the user draws on a document form: a dotted outline that lets the mouse through.
class SelectionBandFrame : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionBandFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
