#pragma once

#include <QStringView>

// Object names of the document forms' fields and controls, and the names of their settings.
// Fields and keys keep their established spellings, accents included: stored layouts and
// other windows reach them by these names.
namespace DocumentNames
{

inline constexpr QStringView txtValor = u"txtValor";
inline constexpr QStringView txtExtenso1 = u"txtExtenso1";
inline constexpr QStringView txtExtenso2 = u"txtExtenso2";
inline constexpr QStringView txtFavorecido = u"txtFavorecido";
inline constexpr QStringView txtCidade = u"txtCidade";
inline constexpr QStringView txtDia = u"txtDia";
inline constexpr QStringView txtMes = u"txtMês";
inline constexpr QStringView txtAno = u"txtAno";
inline constexpr QStringView txtReserva = u"txtReserva";
inline constexpr QStringView txtNumero = u"txtNumero";
inline constexpr QStringView txtAosDias = u"txtAosDias";
inline constexpr QStringView txtPagarei = u"txtPagarei";
inline constexpr QStringView txtCredor = u"txtCredor";
inline constexpr QStringView txtCredor2 = u"txtCredor2";
inline constexpr QStringView txtEmitente = u"txtEmitente";
inline constexpr QStringView txtEmitente2 = u"txtEmitente2";
inline constexpr QStringView txtEndereco = u"txtEndereço";

// Controls every document form carries for the layout work.
inline constexpr QStringView Check2 = u"Check2";
inline constexpr QStringView lblLocal = u"lblLocal";
inline constexpr QStringView cmdHelp = u"cmdHelp";
inline constexpr QStringView cmdSalvar = u"cmdSalvar";
inline constexpr QStringView cbModelo = u"cbModelo";
inline constexpr QStringView sh1 = u"sh1";
inline constexpr QStringView lstFavorecido = u"lstFavorecido";

// The print controls of the document windows (the cheque and the promissory note alike), and
// the cheque's own.
inline constexpr QStringView cmdConf = u"cmdConf";
inline constexpr QStringView cmdImprimir = u"cmdImprimir";
inline constexpr QStringView lstCopias = u"lstCopias";
inline constexpr QStringView lblCopias = u"lblCopias";
inline constexpr QStringView chkNegrito = u"chkNegrito";
inline constexpr QStringView chkAno = u"chkAno";
inline constexpr QStringView cmdBackup = u"cmdBackup";
inline constexpr QStringView cmdRestaurar = u"cmdRestaurar";

// What every document form hides while it prints: all but its fields go to paper white.
inline constexpr QStringView hiddenWhilePrinting[] = {cmdImprimir, cmdSalvar, cmdConf, Check2,    cbModelo,
                                                      chkNegrito,  lblLocal,  cmdHelp, lblCopias, lstCopias};

// Settings sections and the keys that name a model.
inline constexpr QStringView sectionCheque = u"Cheque";
inline constexpr QStringView sectionPromissoria = u"Promissoria";
inline constexpr QStringView keyBanco = u"Banco";
inline constexpr QStringView keyModelo = u"Modelo";
inline constexpr QStringView keyChkAno = u"chkAno";
inline constexpr QStringView keyNegrito = u"Negrito";
inline constexpr QStringView keyHeight = u"Height";
inline constexpr QStringView keyWidth = u"Width";
inline constexpr QStringView keyCidade = u"Cidade";
inline constexpr QStringView keyFavorecido = u"Favorecido";

// The promissory note's window and its own settings.
inline constexpr QStringView frmPromissoriaName = u"frmPromissoria";
inline constexpr QStringView keyNumero = u"Numero";
inline constexpr QStringView keyTipoMes = u"TipoMês";

} // namespace DocumentNames
