// One object definition: its property rows and every typed read of their columns, new
// instances with typed defaults, and the rendering of a value for the screen and print,
// record-file and box-table layers. Reads trap their own failures with their own titles.
#include "dll/moldes/clsDefinicionObjeto.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace moldes
{

using namespace plataforma;
using namespace conversiones;

namespace
{

enum class Capa { PAN, FIC, TablaPartidas };

Currency curNumeroInicial(const std::string& p_strTexto);

// The typed default of a definition row (VAL_DEF read by its TIPO); throws when it cannot be read.
Variant ValorDefectoDeFila(const Coleccion& p_Fila)
{
    const std::string texto = Trim(p_Fila.Item(colVAL_DEF).CStr());
    const std::string tipo = UCase(Trim(p_Fila.Item(colTIPO).CStr()));
    if (tipo == "CUR")
        return texto.empty() ? Currency() : curNumeroInicial(texto);
    if (tipo == "LNG")
        return texto.empty() ? int32_t{0} : CLng(Val(texto));
    if (tipo == "BOO")
        return texto == "S";
    if (tipo == "STR")
        return texto;
    return std::string();
}

// A definition row with every column's trimmed upper-case text and its whole number worked
// out once at load, with its memory type's kind and its default: the attributes are read for
// every value that goes in or out. Rows are not changed once loaded.
// The data types a value renders by, told apart once: rendering runs for every value.
enum class TipoDato { Importe, Real, Porcentaje, Fecha, Texto, Epigrafe, Marca, Logico, Entero, Codigo, Otro };

TipoDato TipoDeDato(const std::string& p_strTipoDato)
{
    static const std::pair<const char*, TipoDato> tipos[] = {
        {"IMPORTE", TipoDato::Importe}, {"REAL", TipoDato::Real},         {"PORCENTAJE", TipoDato::Porcentaje},
        {"FECHA", TipoDato::Fecha},     {"TEXTO", TipoDato::Texto},       {"EPIGRAFE", TipoDato::Epigrafe},
        {"MARCA", TipoDato::Marca},     {"LOGICO", TipoDato::Logico},     {"ENTERO", TipoDato::Entero},
        {"CODIGO", TipoDato::Codigo}};
    for (const auto& [nombre, tipo] : tipos)
        if (p_strTipoDato == nombre)
            return tipo;
    return TipoDato::Otro;
}

struct FilaPropiedad : Coleccion {
    explicit FilaPropiedad(const Coleccion& fila) : Coleccion(fila)
    {
        for (int c = 1; c <= NumeroColumnasObjetos && c <= fila.Count(); ++c) {
            mayus[c] = UCase(Trim(fila.Item(c).CStr()));
            // A column that is not a number is reported where it is read, not here; most columns
            // are names, so they are told apart without raising an error for each.
            const std::optional<double> numero = plataforma::TextoANumero(mayus[c]);
            if (numero)
                numeros[c] = plataforma::Callar(std::optional<int32_t>(),
                                                [&] { return std::optional<int32_t>(Variant(*numero).CLng()); });
        }
        completa = fila.Count() >= NumeroColumnasObjetos;
        tipoDato = TipoDeDato(mayus[colTIPO_DATO]);
        if (completa) {
            campo = fila.Item(colCAMPO).CStr();
            tipoMemoria = clsDefinicionObjeto::ClaseDeTipo(mayus[colTIPO]);
            // A default that cannot be read is reported each time it is asked for, not here.
            defecto = plataforma::Callar(std::optional<Variant>(),
                                         [&] { return std::optional<Variant>(ValorDefectoDeFila(fila)); });
        }
    }
    std::array<std::string, NumeroColumnasObjetos + 1> mayus;
    std::array<std::optional<int32_t>, NumeroColumnasObjetos + 1> numeros;
    bool completa = false; // every column present: the three below are set
    std::string campo;     // CAMPO as given
    TipoVariant tipoMemoria = TipoVariant::Empty;
    TipoDato tipoDato = TipoDato::Otro;
    std::optional<Variant> defecto;
};

const FilaPropiedad* Preparada(const Coleccion& fila, int columna)
{
    const auto* p = dynamic_cast<const FilaPropiedad*>(&fila);
    return p && columna >= 1 && columna <= NumeroColumnasObjetos && columna <= p->Count() ? p : nullptr;
}

// The row at a position when it is loaded whole with a number in `columna` and its key is its
// name, so that the look-up by that name would find this very row: a walk in order then reads
// it without looking it up. Null sends the caller to the reads by name.
const FilaPropiedad* FilaEnOrden(const Coleccion& filas, long posicion, int columna)
{
    if (posicion < 1 || posicion > filas.Count())
        return nullptr;
    const auto* fila = filas.Item(posicion).ComoPuntero<FilaPropiedad>();
    if (!fila || !fila->completa || !fila->numeros[columna])
        return nullptr;
    const std::string& clave = filas.Clave(posicion);
    if (clave != fila->mayus[colCAMPO] && !IgualesSinCaso(clave, fila->mayus[colCAMPO]))
        return nullptr;
    return fila;
}

const char* TituloCapa(Capa p_Capa)
{
    switch (p_Capa) {
    case Capa::PAN:
        return "Valor PAN";
    case Capa::FIC:
        return "Valor FIC";
    default:
        return "Valor Tabla Partidas";
    }
}

bool EsTipoNumericoFIC(TipoDato p_Tipo)
{
    return p_Tipo == TipoDato::Importe || p_Tipo == TipoDato::Real || p_Tipo == TipoDato::Porcentaje ||
           p_Tipo == TipoDato::Entero || p_Tipo == TipoDato::Codigo;
}

// Leading number of a text read exactly as currency ("." decimal point, blanks skipped,
// reading stops at the first character that cannot continue it; none gives 0).
Currency curNumeroInicial(const std::string& p_strTexto)
{
    std::string numero;
    bool punto = false, exponente = false;
    for (size_t i = 0; i < p_strTexto.size(); ++i) {
        const char c = p_strTexto[i];
        if (c == ' ' || c == '\t')
            continue;
        if ((c == '-' || c == '+') && numero.empty()) {
            numero += c;
        } else if (plataforma::SoloDigitos(std::string_view(&p_strTexto[i], 1))) {
            numero += c;
        } else if (c == '.' && !punto) {
            numero += c;
            punto = true;
        } else {
            exponente = c == 'E' || c == 'e' || c == 'D' || c == 'd';
            break;
        }
    }
    if (exponente)
        return Currency::desdeDouble(Val(p_strTexto));
    if (numero.find_first_of("0123456789") == std::string::npos)
        return Currency();
    const auto valor = Currency::desdeTexto(numero, '.');
    if (!valor)
        Lanzar(errDesbordamiento);
    return *valor;
}

// A code written with at least p_lngLongitud digits, zeros on the left, never cut.
std::string strCodigoConCeros(const Variant& p_varValor, int32_t p_lngLongitud)
{
    if (!p_varValor.IsNumeric())
        return p_varValor.CStr();
    const double d = p_varValor.CDbl();
    if (std::fabs(d) >= 1e18)
        return p_varValor.CStr();
    const long long entero = std::llround(d); // halves away from zero, as the runtime's Format
    std::string digitos = std::to_string(entero < 0 ? -entero : entero);
    if (p_lngLongitud > 0 && static_cast<int32_t>(digitos.size()) < p_lngLongitud)
        digitos.insert(0, static_cast<size_t>(p_lngLongitud) - digitos.size(), '0');
    return entero < 0 ? "-" + digitos : digitos;
}

// An amount text that could not be written (its rounding left the range) must not pass for a
// zero: the layer reports it and its map fails. The flag is read by reference, after the
// conversion beside it in the call has set it.
std::string strImporteComprobado(const std::string& p_strTexto, const bool& p_booCorrecto)
{
    if (!p_booCorrecto)
        Lanzar(errDesbordamiento);
    return p_strTexto;
}

// Whether a value counts as 0 for the layers that leave zeros empty; a text that is no
// number cannot be compared (ErrorVB 13), a blank one counts as empty.
bool booEsCero(const Variant& p_varValor)
{
    if (const std::string* texto = p_varValor.SiTexto()) {
        if (Trim(*texto).empty())
            return true;
        if (!IsNumeric(*texto))
            Lanzar(errTiposNoCoinciden);
    }
    return p_varValor.CDbl() == 0;
}

} // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : m_colPropiedades(NuevaColeccion()) {}

TipoVariant clsDefinicionObjeto::ClaseDeTipo(const std::string& p_strTipoMemoria)
{
    if (p_strTipoMemoria == "CUR")
        return TipoVariant::Currency;
    if (p_strTipoMemoria == "LNG")
        return TipoVariant::Long;
    if (p_strTipoMemoria == "BOO")
        return TipoVariant::Boolean;
    if (p_strTipoMemoria == "STR")
        return TipoVariant::String;
    return TipoVariant::Empty;
}

std::string clsDefinicionObjeto::strNombreObjeto() const
{
    return m_strNombreObjeto;
}

void clsDefinicionObjeto::strNombreObjeto(const std::string& p_strNombre)
{
    m_strNombreObjeto = p_strNombre;
}

PColeccion clsDefinicionObjeto::Propiedades() const
{
    return m_colPropiedades;
}

void clsDefinicionObjeto::Propiedades(PColeccion p_colPropiedades)
{
    m_colPropiedades = p_colPropiedades ? std::move(p_colPropiedades) : NuevaColeccion();
}

bool clsDefinicionObjeto::booCrearObjeto(ValoresObjeto& p_Objeto)
{
    return plataforma::Atrapar("Crear Objeto", [&] {
        p_Objeto.Clear();
        p_Objeto.Reservar(m_colPropiedades->Count(), true);
        for (const Variant& item : *m_colPropiedades) {
            const auto* fila = item.ComoPuntero<Coleccion>();
            if (!fila)
                Lanzar(errTiposNoCoinciden);
            // A row read at load gives its default as it was worked out then.
            const auto* preparada = dynamic_cast<const FilaPropiedad*>(fila);
            if (preparada && preparada->completa && preparada->defecto &&
                preparada->tipoMemoria != TipoVariant::Empty) {
                p_Objeto.Add(*preparada->defecto, preparada->campo);
                continue;
            }
            const std::string campo = fila->Item(colCAMPO).CStr();
            const std::string tipo = UCase(Trim(fila->Item(colTIPO).CStr()));
            if (tipo == "CUR" || tipo == "LNG" || tipo == "BOO" || tipo == "STR")
                p_Objeto.Add(varValorDefecto(campo), campo);
            else
                plataforma::Informar("Propiedad de tipo desconocido '" + tipo + "'", "Crear Objeto");
        }
    });
}

bool clsDefinicionObjeto::booCargarPropiedad(Coleccion& p_Fila)
{
    return plataforma::Atrapar("Cargar Propiedad", [&]() -> bool {
        const std::string campo = p_Fila.Item(colCAMPO).CStr();
        m_colPropiedades->Add(Variant(std::make_shared<FilaPropiedad>(p_Fila)), campo);
        return true;
    });
}

const Coleccion& clsDefinicionObjeto::Fila(const std::string& p_strPropiedad) const
{
    const Variant* item = m_colPropiedades->Buscar(p_strPropiedad);
    if (!item)
        Lanzar(errLlamadaNoValida, "La propiedad '" + p_strPropiedad + "' no está definida en el objeto '" +
                                       m_strNombreObjeto + "'");
    const Objeto* objeto = item->Objeto_().get();
    const auto* fila = dynamic_cast<const Coleccion*>(objeto);
    if (!fila)
        Lanzar(errTiposNoCoinciden);
    return *fila;
}

std::string clsDefinicionObjeto::strColumna(const std::string& p_strPropiedad, int p_intColumna) const
{
    return Fila(p_strPropiedad).Item(p_intColumna).CStr();
}

int32_t clsDefinicionObjeto::lngColumna(const std::string& p_strPropiedad, int p_intColumna,
                                        const char* p_szTitulo) const
{
    return plataforma::Atrapar(p_szTitulo, int32_t(0), [&]() -> int32_t {
        const Coleccion& fila = Fila(p_strPropiedad);
        if (const FilaPropiedad* p = Preparada(fila, p_intColumna); p && p->numeros[p_intColumna])
            return *p->numeros[p_intColumna];
        return Variant(UCase(Trim(fila.Item(p_intColumna).CStr()))).CLng();
    });
}

std::string clsDefinicionObjeto::strColumnaMayus(const std::string& p_strPropiedad, int p_intColumna,
                                                 const char* p_szTitulo) const
{
    return plataforma::Atrapar(p_szTitulo, std::string(), [&]() -> std::string {
        const Coleccion& fila = Fila(p_strPropiedad);
        if (const FilaPropiedad* p = Preparada(fila, p_intColumna))
            return p->mayus[p_intColumna];
        return UCase(Trim(fila.Item(p_intColumna).CStr()));
    });
}

bool clsDefinicionObjeto::booColumnaMarca(const std::string& p_strPropiedad, int p_intColumna,
                                          const char* p_szMarca, const char* p_szTitulo) const
{
    return strColumnaMayus(p_strPropiedad, p_intColumna, p_szTitulo) == p_szMarca;
}

bool clsDefinicionObjeto::booTipoYNumero(const std::string& p_strPropiedad, std::string& p_strTipo,
                                         int32_t& p_lngNumero) const noexcept
{
    // Nothing to report: a property that cannot be read this way is read by the boxed reads.
    return plataforma::Callar(false, [&] {
        const Variant* item = m_colPropiedades->Buscar(p_strPropiedad);
        const auto* fila = item ? dynamic_cast<const FilaPropiedad*>(item->Objeto_().get()) : nullptr;
        if (!fila || !Preparada(*fila, colNUM) || !fila->numeros[colNUM] || !Preparada(*fila, colTIPO))
            return false;
        p_strTipo = fila->mayus[colTIPO];
        p_lngNumero = *fila->numeros[colNUM];
        return true;
    });
}

bool clsDefinicionObjeto::booTipoMemoria(const std::string& p_strPropiedad,
                                         TipoVariant& p_Tipo) const noexcept
{
    // Nothing to report: a property that cannot be read this way is read by the boxed reads.
    return plataforma::Callar(false, [&] {
        const Variant* item = m_colPropiedades->Buscar(p_strPropiedad);
        const auto* fila = item ? item->ComoPuntero<FilaPropiedad>() : nullptr;
        if (!fila || !fila->completa)
            return false;
        p_Tipo = fila->tipoMemoria;
        return true;
    });
}

int32_t clsDefinicionObjeto::lngNumero(const std::string& p_strPropiedad) const
{
    return lngColumna(p_strPropiedad, colNUM, "Longitud del campo");
}

int32_t clsDefinicionObjeto::lngLongitudExterna(const std::string& p_strPropiedad) const
{
    return lngColumna(p_strPropiedad, colLON_EXT, "Longitud externa del campo");
}

int32_t clsDefinicionObjeto::lngLongitudSalida(const std::string& p_strPropiedad) const
{
    return lngColumna(p_strPropiedad, colLON_SAL, "Longitud salida del campo");
}

int32_t clsDefinicionObjeto::lngContador(const std::string& p_strPropiedad) const
{
    return lngColumna(p_strPropiedad, colCONTADOR, "Contador");
}

int32_t clsDefinicionObjeto::lngContadorAlternativo(const std::string& p_strPropiedad) const
{
    return lngColumna(p_strPropiedad, colCONTADOR_ALTERNATIVO, "Contador");
}

std::string clsDefinicionObjeto::strTipoMemoria(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colTIPO, "Tipo Memoria");
}

std::string clsDefinicionObjeto::strTipoDato(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colTIPO_DATO, "Tipo Dato");
}

std::string clsDefinicionObjeto::strTipoExterno(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colTIPO_EXT, "Tipo Externo");
}

std::string clsDefinicionObjeto::strTipoSalida(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colTIPO_SAL, "Tipo Salida");
}

std::string clsDefinicionObjeto::strModalidad(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colMODALIDAD, "Modalidad");
}

std::string clsDefinicionObjeto::strTag(const std::string& p_strPropiedad) const
{
    return strColumnaMayus(p_strPropiedad, colTAG, "Tag");
}

std::string clsDefinicionObjeto::strPropiedad(int16_t p_intPosicion) const
{
    return plataforma::Atrapar("Propiedad", std::string(), [&]() -> std::string {
        const auto fila = m_colPropiedades->Item(p_intPosicion).Como<Coleccion>();
        if (!fila)
            Lanzar(errTiposNoCoinciden);
        return UCase(Trim(fila->Item(colCAMPO).CStr()));
    });
}

bool clsDefinicionObjeto::booObligatorio(const std::string& p_strPropiedad) const
{
    return booColumnaMarca(p_strPropiedad, colOBLIGATORIO, "S", "Obligatorio");
}

bool clsDefinicionObjeto::booAdmiteNegativo(const std::string& p_strPropiedad) const
{
    return booColumnaMarca(p_strPropiedad, colADMITE_NEG, "S", "Admite Negativo");
}

std::string clsDefinicionObjeto::strDescripcion(const std::string& p_strPropiedad,
                                                const std::string& p_strIdioma) const
{
    return plataforma::Atrapar("Descripcion", std::string(), [&]() -> std::string {
        return strColumna(p_strPropiedad, UCase(Trim(p_strIdioma)) == "E" ? colDES_EUS : colDES_CAS);
    });
}

Variant clsDefinicionObjeto::varValorDefecto(const std::string& p_strPropiedad) const
{
    return plataforma::Atrapar("Valor por defecto", Variant(),
                               [&]() -> Variant { return ValorDefectoDeFila(Fila(p_strPropiedad)); });
}

void clsDefinicionObjeto::ObtenerListaPropiedades(Coleccion& p_Lista) const
{
    // Errors of the listing are ignored: the caller gets what was gathered.
    plataforma::Callar(false, [&] {
        p_Lista.Clear();
        for (const Variant& item : *m_colPropiedades)
            if (const auto fila = item.Como<Coleccion>())
                p_Lista.Add(fila->Item(colCAMPO).CStr());
        return true;
    });
}

int32_t clsDefinicionObjeto::lngPartida(const std::string& p_strPropiedad) const
{
    return plataforma::Atrapar("Partida", int32_t(0), [&]() -> int32_t {
        const std::string texto = Trim(strColumna(p_strPropiedad, colPARTIDA));
        return texto.empty() ? 0 : Variant(texto).CLng();
    });
}

bool clsDefinicionObjeto::booSubPartida(const std::string& p_strPropiedad) const
{
    return booColumnaMarca(p_strPropiedad, colSUBPARTIDA, "X", "SubPartida");
}

namespace
{

// A property's value in an instance: at the position given when its key is there (as when the
// instance is walked in definition order), else by name, `hallada` then saying where it was.
const Variant* ValorDe(const ValoresObjeto& p_Objeto, long p_lngPosicion, const std::string& p_strPropiedad,
                       long* p_lngHallada)
{
    if (p_lngPosicion >= 1 && p_lngPosicion <= p_Objeto.Count()) {
        const std::string& clave = p_Objeto.Clave(p_lngPosicion);
        if (clave == p_strPropiedad || IgualesSinCaso(clave, p_strPropiedad))
            return &p_Objeto.Item(p_lngPosicion);
    }
    const Variant* v = p_Objeto.Buscar(p_strPropiedad);
    if (v && p_lngHallada)
        *p_lngHallada = p_Objeto.Indice(p_strPropiedad);
    return v;
}

// The record-file text of a text, a whole number or an amount, as the renderer writes it,
// written into a text already there so that it keeps its room; false for any other value and
// for an amount that cannot be written, left to the renderer, which says why.
bool FicheroEnSitio(const Variant& v, TipoDato p_Tipo, std::string& p_strDestino)
{
    const std::string* s = v.SiTexto();
    switch (p_Tipo) {
    case TipoDato::Importe: {
        if (v.VarType() != TipoVariant::Currency)
            return false;
        bool ok = true;
        const std::string importe = strImporteMEM_FIC(v.CCur(), 2, &ok);
        if (!ok)
            return false;
        p_strDestino.assign(importe.empty() ? std::string_view("0") : std::string_view(importe));
        return true;
    }
    case TipoDato::Texto:
    case TipoDato::Epigrafe:
    case TipoDato::Marca:
        if (!s)
            return false;
        p_strDestino.assign(TrimVista(*s));
        return true;
    case TipoDato::Entero:
    case TipoDato::Codigo:
        if (s) {
            const std::string_view t = TrimVista(*s);
            p_strDestino.assign(t.empty() ? std::string_view("0") : t);
            return true;
        }
        if (v.VarType() == TipoVariant::Long || v.VarType() == TipoVariant::Integer) {
            char cifras[16];
            const auto fin = std::to_chars(cifras, cifras + sizeof cifras, v.CLng()).ptr;
            p_strDestino.assign(cifras, fin);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The text of one value for one layer; p_booCorrecto false when it did not render.
struct Renderizador {
    const clsDefinicionObjeto& def;
    const std::string& propiedad;
    const ValoresObjeto& objeto;
    Capa capa;
    bool texto;
    // Set by a caller walking the definition in order: the row and the instance position
    // already known, so that neither is looked up by name again.
    const FilaPropiedad* fila = nullptr;
    long posicion = 0;
    // Where the value was found, for a caller that keeps it for the next instance.
    long* hallada = nullptr;

    // Trim of CStr, without the copy of a text.
    static std::string Recortado(const Variant& v)
    {
        if (const std::string* s = v.SiTexto())
            return Trim(*s);
        return Trim(v.CStr());
    }

    const Variant* Valor() const { return ValorDe(objeto, posicion, propiedad, hallada); }

    std::string operator()(bool& p_booCorrecto) const
    {
        p_booCorrecto = true;
        std::string leido;
        const std::string* tipoDato = nullptr;
        TipoDato tipo = TipoDato::Otro;
        auto r = plataforma::Atrapar(TituloCapa(capa), std::optional<std::string>(), [&] {
            const Variant* valor = Valor();
            if (!valor)
                Lanzar(errLlamadaNoValida, "La propiedad '" + propiedad +
                                               "' no está en los valores del objeto '" +
                                               def.strNombreObjeto() + "'");
            tipoDato = fila ? &fila->mayus[colTIPO_DATO] : &(leido = def.strTipoDato(propiedad));
            tipo = fila ? fila->tipoDato : TipoDeDato(*tipoDato);
            switch (capa) {
            case Capa::PAN:
                return std::optional<std::string>(Pantalla(*valor, tipo, *tipoDato));
            case Capa::FIC:
                return std::optional<std::string>(Fichero(*valor, tipo, *tipoDato));
            default:
                return std::optional<std::string>(Partidas(*valor, tipo, *tipoDato));
            }
        });
        if (r)
            return std::move(*r);
        p_booCorrecto = false;
        return capa == Capa::FIC && tipoDato && EsTipoNumericoFIC(tipo) ? "0" : "";
    }

    [[noreturn]] void TipoDesconocido(const std::string& p_strTipoDato) const
    {
        Lanzar(errTiposNoCoinciden, "La propiedad '" + propiedad + "' del objeto '" + def.strNombreObjeto() +
                                        "' tiene un tipo desconocido '" + p_strTipoDato + "'");
    }

    std::string Pantalla(const Variant& v, TipoDato tipo, const std::string& t) const
    {
        bool ok = true;
        switch (tipo) {
        case TipoDato::Importe:
            return strImporteComprobado(strImporteMEM_PAN(v.CCur(), true, 2, false, &ok), ok);
        case TipoDato::Fecha: // the print layer writes dates with dashes
            return Replace(strNormalizarFecha(v.CStr()), "/", "-");
        case TipoDato::Real:
        case TipoDato::Porcentaje:
            return strImporteComprobado(
                strImporteMEM_PAN(v.CCur(), false, def.intDecimales(propiedad), false, &ok), ok);
        case TipoDato::Texto:
        case TipoDato::Epigrafe:
        case TipoDato::Marca:
            return Recortado(v);
        case TipoDato::Logico:
            return v.CBool() ? "X" : "";
        case TipoDato::Codigo:
            return strCodigoConCeros(v, def.lngNumero(propiedad));
        case TipoDato::Entero:
            return booEsCero(v) ? "" : Recortado(v);
        case TipoDato::Otro:
            break;
        }
        TipoDesconocido(t);
    }

    std::string Fichero(const Variant& v, TipoDato tipo, const std::string& t) const
    {
        switch (tipo) {
        case TipoDato::Texto:
        case TipoDato::Epigrafe:
        case TipoDato::Marca:
            return Recortado(v);
        case TipoDato::Entero:
        case TipoDato::Codigo: {
            std::string s = Recortado(v);
            return s.empty() ? "0" : s;
        }
        case TipoDato::Importe:
        case TipoDato::Real:
        case TipoDato::Porcentaje: {
            bool ok = true;
            std::string s = strImporteComprobado(
                strImporteMEM_FIC(v.CCur(), tipo == TipoDato::Importe ? 2 : def.intDecimales(propiedad), &ok), ok);
            return s.empty() ? "0" : s;
        }
        case TipoDato::Fecha: {
            const std::string f = strNormalizarFecha(v.CStr());
            return f.empty() ? f : f.substr(6, 4) + f.substr(3, 2) + f.substr(0, 2);
        }
        case TipoDato::Logico:
            return v.CBool() ? "X" : "";
        case TipoDato::Otro:
            break;
        }
        TipoDesconocido(t);
    }

    std::string Partidas(const Variant& v, TipoDato tipo, const std::string& t) const
    {
        bool ok = true;
        switch (tipo) {
        case TipoDato::Importe: {
            std::string s = strImporteComprobado(strImporteMEM_FIC(v.CCur(), 2, &ok), ok);
            return strQuitarPuntoDecimal(s);
        }
        case TipoDato::Fecha: {
            // Only eight digits DDMMYYYY have a box-table form.
            const std::string fecha = Trim(v.CStr());
            return texto && booSoloDigitos(fecha) ? strInvertirFecha(fecha) : "";
        }
        case TipoDato::Real:
        case TipoDato::Porcentaje: {
            int64_t escala = 1;
            for (int16_t i = def.intDecimales(propiedad); i > 0; --i)
                escala *= 10;
            return strImporteComprobado(strImporteMEM_FIC(v.CCur() * escala, 0, &ok), ok);
        }
        case TipoDato::Texto:
            return Recortado(v);
        case TipoDato::Logico:
            return v.CBool() ? "1" : "";
        case TipoDato::Entero:
        case TipoDato::Codigo:
            return booEsCero(v) ? "" : Recortado(v);
        default:
            break;
        }
        TipoDesconocido(t);
    }
};

} // namespace

std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad,
                                             const ValoresObjeto& p_Objeto) const
{
    bool correcto = true;
    return Renderizador{*this, p_strPropiedad, p_Objeto, Capa::PAN, false}(correcto);
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const ValoresObjeto& p_Objeto, MAC& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo) const
{
    return booObtenerMAC(p_Objeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, false);
}

std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad,
                                             const ValoresObjeto& p_Objeto) const
{
    bool correcto = true;
    return Renderizador{*this, p_strPropiedad, p_Objeto, Capa::FIC, false}(correcto);
}

std::string clsDefinicionObjeto::strValorTablaPartidas(const std::string& p_strPropiedad,
                                                       const ValoresObjeto& p_Objeto, bool p_booTexto) const
{
    bool correcto = true;
    return Renderizador{*this, p_strPropiedad, p_Objeto, Capa::TablaPartidas, p_booTexto}(correcto);
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) const
{
    return booObtenerMAC(p_Objeto, p_MAC_FIC, p_booUtilizarContadorAlternativo, true);
}

int32_t clsDefinicionObjeto::lngValorMAC(long p_lngPosicion, const ValoresObjeto& p_Objeto, bool p_booAlternativo,
                                         bool p_booFIC, std::string& p_strTexto, bool& p_booRenderizado,
                                         long& p_lngEnObjeto) const
{
    const int columnaContador = p_booAlternativo ? colCONTADOR_ALTERNATIVO : colCONTADOR;
    const FilaPropiedad* fila = FilaEnOrden(*m_colPropiedades, p_lngPosicion, columnaContador);
    std::string leida;
    const std::string& propiedad =
        fila ? fila->mayus[colCAMPO] : (leida = strPropiedad(static_cast<int16_t>(p_lngPosicion)));
    const int32_t contador = fila ? *fila->numeros[columnaContador]
                             : p_booAlternativo ? lngContadorAlternativo(propiedad)
                                                : lngContador(propiedad);
    if (contador != 0)
        p_strTexto = Renderizador{*this, propiedad, p_Objeto, p_booFIC ? Capa::FIC : Capa::PAN, false, fila,
                                  p_lngEnObjeto, &p_lngEnObjeto}(p_booRenderizado);
    return contador;
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC_FIC,
                                            std::vector<LugarMAC>& p_lngLugares) const
{
    return booObtenerMAC(p_Objeto, p_MAC_FIC, false, true, &p_lngLugares);
}

bool clsDefinicionObjeto::booObtenerMAC(const ValoresObjeto& p_Objeto, MAC& p_MAC, bool p_booAlternativo,
                                        bool p_booFIC, std::vector<LugarMAC>* p_lngLugares) const
{
    const char* titulo = p_booFIC ? "Obtener MAC FIC" : "Obtener MAC";
    bool correcto = true;
    const long n = Count();
    if (p_lngLugares)
        p_lngLugares->assign(static_cast<size_t>(n), LugarMAC{});
    // Room for every field at once: the map is not rehashed as it grows.
    p_MAC.Reservar(p_MAC.Count() + n, true);
    for (long i = 1; i <= n; ++i) {
        correcto = plataforma::Atrapar(titulo,
                                       [&] {
                                           std::string texto;
                                           bool renderizado = true;
                                           long enObjeto = i;
                                           const int32_t contador =
                                               lngValorMAC(i, p_Objeto, p_booAlternativo, p_booFIC, texto,
                                                           renderizado, enObjeto);
                                           if (contador == 0)
                                               return;
                                           // A value that did not render must not reach a record or a
                                           // page as a stand-in text.
                                           if (!renderizado)
                                               correcto = false;
                                           p_MAC.Add(std::move(texto), "K_" + std::to_string(contador));
                                           if (p_lngLugares)
                                               (*p_lngLugares)[static_cast<size_t>(i - 1)] = {
                                                   p_MAC.Count(), enObjeto,
                                                   FilaEnOrden(*m_colPropiedades, i, colCONTADOR)};
                                       }) &&
                   correcto;
    }
    return correcto;
}

bool clsDefinicionObjeto::booReponerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC,
                                            std::vector<LugarMAC>& p_lngLugares,
                                            std::vector<long>& p_lngFallidos) const
{
    bool correcto = true;
    const long n = std::min<long>(Count(), static_cast<long>(p_lngLugares.size()));
    for (long i = 1; i <= n; ++i) {
        LugarMAC& l = p_lngLugares[static_cast<size_t>(i - 1)];
        if (l.lugar == 0)
            continue;
        // Texts and whole numbers go straight into the text the map holds from the last record.
        if (std::string* destino = p_MAC.Item(l.lugar).SiTexto()) {
            // The row found in order when the map was laid out is still the row at its place.
            const auto* fila = static_cast<const FilaPropiedad*>(l.fila);
            if (fila != m_colPropiedades->Item(i).ComoPuntero<FilaPropiedad>())
                fila = FilaEnOrden(*m_colPropiedades, i, colCONTADOR);
            const Variant* valor =
                fila && *fila->numeros[colCONTADOR] != 0 ? ValorDe(p_Objeto, l.posicion, fila->mayus[colCAMPO], &l.posicion)
                                                         : nullptr;
            if (valor && FicheroEnSitio(*valor, fila->tipoDato, *destino))
                continue;
        }
        const bool hecho = plataforma::Atrapar("Obtener MAC FIC", [&] {
            std::string texto;
            bool renderizado = true;
            if (lngValorMAC(i, p_Objeto, false, true, texto, renderizado, l.posicion) == 0)
                return;
            if (!renderizado)
                correcto = false;
            p_MAC.Item(l.lugar) = std::move(texto);
        });
        if (!hecho) {
            // Where booObtenerMAC_FIC adds nothing, the map must not keep the last record's text.
            p_lngFallidos.push_back(l.lugar);
            correcto = false;
        }
    }
    return correcto;
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const ValoresObjeto& p_Objeto, Coleccion& p_TablaPartidas,
                                                  bool p_booTexto) const
{
    bool correcto = true;
    const long n = Count();
    for (long i = 1; i <= n; ++i) {
        correcto =
            plataforma::Atrapar("Obtener Tabla de Partidas",
                                [&] {
                                    const std::string propiedad = strPropiedad(static_cast<int16_t>(i));
                                    const int32_t partida = lngPartida(propiedad);
                                    if (partida <= 0)
                                        return;
                                    if (!p_booTexto && strTipoMemoria(propiedad) == "STR")
                                        return;
                                    const std::string texto =
                                        strValorTablaPartidas(propiedad, p_Objeto, p_booTexto);
                                    if (texto.empty())
                                        return;
                                    auto entrada = NuevaColeccion();
                                    entrada->Add(std::to_string(partida), "PARTIDA");
                                    entrada->Add(texto, "VALOR");
                                    p_TablaPartidas.Add(Variant(entrada), "K_" + std::to_string(partida));
                                }) &&
            correcto;
    }
    return correcto;
}

int16_t clsDefinicionObjeto::intDecimales(const std::string& p_strPropiedad) const
{
    return plataforma::Atrapar("Decimales", int16_t(0), [&]() -> int16_t {
        const std::string texto = Trim(strColumna(p_strPropiedad, colDECIMALES));
        return texto.empty() ? int16_t{0} : CInt(Val(texto));
    });
}

long clsDefinicionObjeto::Count() const
{
    return m_colPropiedades->Count();
}

} // namespace moldes
