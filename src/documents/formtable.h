#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// What sets one document form apart from the other: its fields in the order the move engine
// visits them, the rows that keep one Top, the units the selection band tests, and the keys of
// its layout models. Everything else about moving, marking and storing fields is shared.
struct FormTable {
    struct Field {
        QString name;
        // The design place of the field, in pixels of the form's client area.
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
        // The whole text is selected when the field gets the focus.
        bool selectsOnFocus = false;
    };

    // One unit of the band's test: a lead field whose Left, Top and Height the test reads,
    // the fields marked together with it, and the field whose right edge ends the unit's span.
    struct BandUnit {
        int lead = 0;
        std::vector<int> others;
        int spanEnd = 0;
    };

    enum class Property { Top, Left, Width, YearDigits, BoldInBaseSection };

    // One key of a layout model, in load and save order.
    struct LayoutKey {
        QString key;
        int field = -1;
        Property property = Property::Top;
        float defaultValue = 0;
        int topFrom = -1;             // before this key loads, the field takes this one's Top
        bool placesPayeeList = false; // after this key loads, the payee list goes under its field
        bool saveOnly = false;        // written by a save, never read by a load
    };

    QString baseSection; // "Cheque" or "Promissoria": slot 0, and the form's own settings
    QString nameKey;     // "Banco" or "Modelo"
    std::vector<Field> fields;
    std::vector<std::vector<int>> rows;
    std::vector<BandUnit> bandUnits;
    std::vector<LayoutKey> layoutKeys;
    int payeeAnchor = -1;    // the field the payee list stays under; -1 when the form has none
    int modelNamePrompt = 0; // message group that asks a model's name

    int indexOf(QStringView name) const;
    // The rows that hold field; empty when it is in none.
    const std::vector<int>* rowOf(int field) const;

    static FormTable cheque();
    static FormTable promissoria();
};
