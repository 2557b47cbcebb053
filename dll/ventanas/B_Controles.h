// Control access by control type (the TIPOCONTROL texts of the screen tables) over Qt widgets:
// find a control by name and control-array index, write a caption, read and write a value,
// and apply a display format. Control arrays are named "name(index)".
#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <string>

namespace ventanas
{

// The object name a control has on its window: "lbl" or, in a control array, "lbl(0)".
std::string strNombreControl(const std::string& p_strNombre, int32_t p_lngIndice);

bool booAsignarControl(QWidget* p_Form, const std::string& p_strControl, int32_t p_lngIndice,
                       const std::string& p_strTipoControl, QObject*& p_Control);
void AsignarDescripcionControl(QObject* p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion);
void RecuperarValorControl(QObject* p_Control, const std::string& p_strTipoControl, std::string& p_strValor);
void AsignarValorControl(QObject* p_Control, const std::string& p_strTipoControl,
                         const std::string& p_strValor);
void InicializarControl(QObject* p_Control, const std::string& p_strTipoControl,
                        const std::string& p_strAlineacion, const std::string& p_strFormatoGenerico,
                        bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                        const std::string& p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos);

} // namespace ventanas
