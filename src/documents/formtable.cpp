/*
 * Builds the two document forms' tables, one for the cheque and one for the promissory note. Each
 * table holds its fields with their design places, the rows that share a Top, the selection-band
 * units and the layout-model keys in order. The units and keys name fields by their index in the
 * field list. indexOf turns a name into that index, so each table is filled fields first and the
 * indices are looked up after.
 */
#include "documents/formtable.h"

#include "documents/documentmessages.h"
#include "documents/documentnames.h"

using namespace DocumentNames;

namespace
{

// Fields are one text line high; the layouts store no height.
constexpr float kFieldHeight = 20;

using Property = FormTable::Property;

} // namespace

// Linear search by exact, case-sensitive name; the first match wins, and -1 means no field has
// that name.
int FormTable::indexOf(QStringView name) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name)
            return int(i);
    }
    return -1;
}

// Returns a pointer into this table's own rows, to the first row that lists field, or nullptr when
// none does.
const std::vector<int>* FormTable::rowOf(int field) const
{
    for (const auto& row : rows) {
        for (int member : row) {
            if (member == field)
                return &row;
        }
    }
    return nullptr;
}

FormTable FormTable::cheque()
{
    FormTable t;
    t.baseSection = sectionCheque.toString();
    // The cheque's model name is stored under Banco.
    t.nameKey = keyBanco.toString();
    // Engine order; the design places are the layout defaults.
    t.fields = {
        {txtValor.toString(), 454, 10, 177, kFieldHeight},
        {txtExtenso1.toString(), 68, 38, 563, kFieldHeight},
        {txtExtenso2.toString(), 8, 62, 605, kFieldHeight},
        {txtFavorecido.toString(), 18, 86, 573, kFieldHeight},
        {txtCidade.toString(), 262, 112, 167, kFieldHeight},
        {txtDia.toString(), 444, 112, 25, kFieldHeight},
        {txtMes.toString(), 480, 112, 97, kFieldHeight},
        {txtAno.toString(), 580, 112, 43, kFieldHeight},
        {txtReserva.toString(), 12, 156, 97, kFieldHeight},
    };
    // Each name in this list is one of the fields above, so indexOf finds it; these fields select
    // their whole text on focus.
    for (QStringView name : {txtFavorecido, txtCidade, txtDia, txtMes, txtAno})
        t.fields[size_t(t.indexOf(name))].selectsOnFocus = true;
    // The indices are read back from the list rather than written as numbers, so reordering the
    // fields keeps rows, units and keys on the same fields.
    const int valor = t.indexOf(txtValor), ext1 = t.indexOf(txtExtenso1), ext2 = t.indexOf(txtExtenso2),
              fav = t.indexOf(txtFavorecido), cidade = t.indexOf(txtCidade), dia = t.indexOf(txtDia),
              mes = t.indexOf(txtMes), ano = t.indexOf(txtAno), reserva = t.indexOf(txtReserva);
    // City, day, month and year make up the cheque's only row, so they keep one Top.
    t.rows = {{cidade, dia, mes, ano}};
    // Each single field is its own unit. The city unit also marks day, month and year, and its
    // span runs from the city's Left of 262 to the year's right edge: 580 + 43 = 623 at the design
    // places.
    t.bandUnits = {
        {valor, {}, valor}, {ext1, {}, ext1},       {ext2, {}, ext2},
        {fav, {}, fav},     {reserva, {}, reserva}, {cidade, {dia, mes, ano}, ano},
    };
    // Keys load and save in this order, and their defaults repeat the design places above. Day,
    // month and year have no Top key: before each of their Left keys loads, the field copies the
    // city's Top, so the row stays level. Loading txtFavorecidoL also places the payee list under
    // its field.
    t.layoutKeys = {
        {QStringLiteral("lblValorT"), valor, Property::Top, 10},
        {QStringLiteral("lblValorL"), valor, Property::Left, 454},
        {QStringLiteral("lblExtenso1T"), ext1, Property::Top, 38},
        {QStringLiteral("lblExtenso1L"), ext1, Property::Left, 68},
        {QStringLiteral("lblExtenso2T"), ext2, Property::Top, 62},
        {QStringLiteral("lblExtenso2L"), ext2, Property::Left, 8},
        {QStringLiteral("txtFavorecidoT"), fav, Property::Top, 86},
        {QStringLiteral("txtFavorecidoL"), fav, Property::Left, 18, -1, true},
        {QStringLiteral("txtCidadeT"), cidade, Property::Top, 112},
        {QStringLiteral("txtCidadeL"), cidade, Property::Left, 262},
        {QStringLiteral("lblDiaL"), dia, Property::Left, 444, cidade},
        {QStringLiteral("lblMêsL"), mes, Property::Left, 480, cidade},
        {QStringLiteral("lblAnoL"), ano, Property::Left, 580, cidade},
        {QStringLiteral("txtReservaT"), reserva, Property::Top, 156},
        {QStringLiteral("txtReservaL"), reserva, Property::Left, 12},
        {keyChkAno.toString(), -1, Property::YearDigits, 0},
        {QStringLiteral("lblValorW"), valor, Property::Width, 177},
        {QStringLiteral("lblExtenso1W"), ext1, Property::Width, 563},
        {QStringLiteral("lblExtenso2W"), ext2, Property::Width, 605},
        {QStringLiteral("txtFavorecidoW"), fav, Property::Width, 573},
        {QStringLiteral("txtCidadeW"), cidade, Property::Width, 167},
        {QStringLiteral("txtDiaW"), dia, Property::Width, 25},
        {QStringLiteral("txtMêsW"), mes, Property::Width, 97},
        {QStringLiteral("txtAnoW"), ano, Property::Width, 43},
        {QStringLiteral("txtReservaW"), reserva, Property::Width, 97},
    };
    // The payee list follows the payee field; the promissory note leaves this at -1 and so has no
    // payee list.
    t.payeeAnchor = fav;
    t.modelNamePrompt = DocumentMessages::kAskChequeModelName;
    return t;
}

FormTable FormTable::promissoria()
{
    FormTable t;
    t.baseSection = sectionPromissoria.toString();
    // The note's model name is stored under Modelo.
    t.nameKey = keyModelo.toString();
    // The note's fields in engine order. Day, month and year sit at Top 10, above the value and
    // the number at Top 38.
    t.fields = {
        {txtValor.toString(), 546, 38, 169, kFieldHeight},
        {txtNumero.toString(), 218, 38, 63, kFieldHeight},
        {txtAosDias.toString(), 188, 64, 563, kFieldHeight},
        {txtPagarei.toString(), 382, 86, 93, kFieldHeight},
        {txtExtenso1.toString(), 240, 150, 515, kFieldHeight},
        {txtExtenso2.toString(), 154, 178, 553, kFieldHeight},
        {txtCredor.toString(), 162, 110, 351, kFieldHeight},
        {txtCredor2.toString(), 546, 110, 205, kFieldHeight},
        {txtCidade.toString(), 200, 206, 237, kFieldHeight},
        {txtDia.toString(), 492, 10, 25, kFieldHeight},
        {txtMes.toString(), 554, 10, 105, kFieldHeight},
        {txtAno.toString(), 698, 10, 53, kFieldHeight},
        {txtEmitente.toString(), 154, 230, 283, kFieldHeight},
        {txtEmitente2.toString(), 178, 254, 259, kFieldHeight},
        {txtEndereco.toString(), 154, 278, 283, kFieldHeight},
        {txtReserva.toString(), 4, 50, 97, kFieldHeight},
    };
    // The value, txtAosDias, both word lines, the date fields and the reserve keep the default of
    // not selecting on focus.
    for (QStringView name :
         {txtNumero, txtPagarei, txtCredor, txtCredor2, txtCidade, txtEmitente, txtEmitente2, txtEndereco})
        t.fields[size_t(t.indexOf(name))].selectsOnFocus = true;
    const int valor = t.indexOf(txtValor), numero = t.indexOf(txtNumero), aosDias = t.indexOf(txtAosDias),
              pagarei = t.indexOf(txtPagarei), ext1 = t.indexOf(txtExtenso1), ext2 = t.indexOf(txtExtenso2),
              credor = t.indexOf(txtCredor), credor2 = t.indexOf(txtCredor2), cidade = t.indexOf(txtCidade),
              dia = t.indexOf(txtDia), mes = t.indexOf(txtMes), ano = t.indexOf(txtAno),
              emitente = t.indexOf(txtEmitente), emitente2 = t.indexOf(txtEmitente2),
              endereco = t.indexOf(txtEndereco), reserva = t.indexOf(txtReserva);
    // Two rows: the creditor's two lines share a Top, and so do day, month and year.
    t.rows = {{credor, credor2}, {dia, mes, ano}};
    // The day unit marks month and year and spans from 492 to 698 + 53 = 751. The creditor unit
    // marks its second line and spans from 162 to 546 + 205 = 751.
    t.bandUnits = {
        {valor, {}, valor},           {numero, {}, numero},     {aosDias, {}, aosDias},
        {pagarei, {}, pagarei},       {emitente, {}, emitente}, {emitente2, {}, emitente2},
        {endereco, {}, endereco},     {ext1, {}, ext1},         {ext2, {}, ext2},
        {reserva, {}, reserva},       {cidade, {}, cidade},     {dia, {mes, ano}, ano},
        {credor, {credor2}, credor2},
    };
    // The day's Top key loads before the month and year Left keys, which copy it through topFrom,
    // and txtCredor2L copies txtCredor's Top the same way. Negrito is written by a save into the
    // base section and never read by a load.
    t.layoutKeys = {
        {QStringLiteral("txtDiaT"), dia, Property::Top, 10},
        {QStringLiteral("lblDiaL"), dia, Property::Left, 492},
        {QStringLiteral("lblMêsL"), mes, Property::Left, 554, dia},
        {QStringLiteral("lblAnoL"), ano, Property::Left, 698, dia},
        {QStringLiteral("txtNumeroT"), numero, Property::Top, 38},
        {QStringLiteral("txtNumeroL"), numero, Property::Left, 218},
        {QStringLiteral("lblValorT"), valor, Property::Top, 38},
        {QStringLiteral("lblValorL"), valor, Property::Left, 546},
        {QStringLiteral("txtAosDiasT"), aosDias, Property::Top, 64},
        {QStringLiteral("txtAosDiasL"), aosDias, Property::Left, 188},
        {QStringLiteral("txtPagareiT"), pagarei, Property::Top, 86},
        {QStringLiteral("txtPagareiL"), pagarei, Property::Left, 382},
        {QStringLiteral("txtCredorT"), credor, Property::Top, 110},
        {QStringLiteral("txtCredorL"), credor, Property::Left, 162},
        {QStringLiteral("txtCredor2L"), credor2, Property::Left, 546, credor},
        {QStringLiteral("lblExtenso1T"), ext1, Property::Top, 150},
        {QStringLiteral("lblExtenso1L"), ext1, Property::Left, 240},
        {QStringLiteral("lblExtenso2T"), ext2, Property::Top, 178},
        {QStringLiteral("lblExtenso2L"), ext2, Property::Left, 154},
        {QStringLiteral("txtCidadeT"), cidade, Property::Top, 206},
        {QStringLiteral("txtCidadeL"), cidade, Property::Left, 200},
        {QStringLiteral("txtEmitenteT"), emitente, Property::Top, 230},
        {QStringLiteral("txtEmitenteL"), emitente, Property::Left, 154},
        {QStringLiteral("txtEmitente2T"), emitente2, Property::Top, 254},
        {QStringLiteral("txtEmitente2L"), emitente2, Property::Left, 178},
        {QStringLiteral("txtEndereçoT"), endereco, Property::Top, 278},
        {QStringLiteral("txtEndereçoL"), endereco, Property::Left, 154},
        {QStringLiteral("txtReservaT"), reserva, Property::Top, 50},
        {QStringLiteral("txtReservaL"), reserva, Property::Left, 4},
        {keyNegrito.toString(), -1, Property::BoldInBaseSection, 0, -1, false, true},
        {QStringLiteral("txtDiaW"), dia, Property::Width, 25},
        {QStringLiteral("lblMêsW"), mes, Property::Width, 105},
        {QStringLiteral("lblAnoW"), ano, Property::Width, 53},
        {QStringLiteral("txtNumeroW"), numero, Property::Width, 63},
        {QStringLiteral("lblValorW"), valor, Property::Width, 169},
        {QStringLiteral("txtAosDiasW"), aosDias, Property::Width, 563},
        {QStringLiteral("txtPagareiW"), pagarei, Property::Width, 93},
        {QStringLiteral("txtCredorW"), credor, Property::Width, 351},
        {QStringLiteral("txtCredor2W"), credor2, Property::Width, 205},
        {QStringLiteral("lblExtenso1W"), ext1, Property::Width, 515},
        {QStringLiteral("lblExtenso2W"), ext2, Property::Width, 553},
        {QStringLiteral("txtCidadeW"), cidade, Property::Width, 237},
        {QStringLiteral("txtEmitenteW"), emitente, Property::Width, 283},
        {QStringLiteral("txtEmitente2W"), emitente2, Property::Width, 259},
        {QStringLiteral("txtEndereçoW"), endereco, Property::Width, 283},
        {QStringLiteral("txtReservaW"), reserva, Property::Width, 97},
    };
    t.modelNamePrompt = DocumentMessages::kAskNoteModelName;
    return t;
}
