// The presentation data file of the declaration model: records "0" and "6" for the presenter,
// then for each declaration "1", "8", its operations' "2" and its rectifications' "9". A record
// that cannot be built fails the file, and no file is left behind.
#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/ClsFormato.h"
#include "main/modelo/Globales.h"
#include "main/modelo/Instancias.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/AvisosRetenidos.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Trim;
using plataforma::Variant;

namespace
{

// A refused assignment becomes a raised error, so callers need not test each one: the Atrapar or
// Callar around them turns it into a failed record instead of a record with a value lacking.
void Asignar(const char* p_strObjeto, const char* p_strPropiedad, const Variant& p_Valor, Coleccion& p_Instancia)
{
    if (!Objetos().AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia))
        plataforma::Lanzar(plataforma::errTiposNoCoinciden, std::string("No se puede asignar ") + p_strPropiedad);
}

// The place and date of the signature of a printed presentation, the month by name in the
// language of the file.
void AsignarFirma(const char* p_strObjeto, Coleccion& p_Instancia, const std::string& p_strFecha,
                  const std::string& p_strLocalidad, const std::string& p_strIdioma)
{
    // The date is cut by position, so it must be DD/MM/YYYY once trimmed: "05/03/2024" gives day
    // "05", month 3 and year "2024".
    const std::string fecha = Trim(p_strFecha);
    const long mes = static_cast<long>(plataforma::Val(plataforma::Mid(fecha, 4, 2)));
    // The month number is used as a position in the list, so MESES must hold the months in
    // calendar order, January first.
    auto meses = Global().gcolListas->Item("MESES").Como<Coleccion>();
    auto elemento = meses->Item(mes).Como<Coleccion>();
    Asignar(p_strObjeto, "FIRMA_LOCALIDAD", Variant(p_strLocalidad), p_Instancia);
    Asignar(p_strObjeto, "FIRMA_FECHA_DIA", Variant(plataforma::Mid(fecha, 1, 2)), p_Instancia);
    // Any language other than "C" takes the DES_EUS name.
    Asignar(p_strObjeto, "FIRMA_FECHA_MES", elemento->Item(p_strIdioma == "C" ? "DES_CAS" : "DES_EUS"),
            p_Instancia);
    Asignar(p_strObjeto, "FIRMA_FECHA_ANO", Variant(plataforma::Mid(fecha, 7, 4)), p_Instancia);
}

} // namespace

// The records go to the file as they are built, through a buffer, rather than held until the
// last one. The file's refusals (a character the code page lacks, a path that cannot be
// written) are kept until every record has been built and said only then, as a file written
// at once would say them.
class clsModelo917::SalidaRegistros
{
  public:
    // Opening empties whatever stood at the path. A path that cannot be opened raises nothing
    // here: the reason is kept, later records are ignored and booCerrar says it.
    explicit SalidaRegistros(const std::string& p_strFichero)
        : m_strFichero(p_strFichero),
          m_fichero(plataforma::ResolverRuta(p_strFichero), std::ios::binary | std::ios::trunc)
    {
        if (!m_fichero)
            m_strMotivo = plataforma::DescripcionError(plataforma::errRutaNoEncontrada);
    }

    void Agregar(const std::string& p_strRegistro)
    {
        // After the first refusal the records are dropped without a word to the caller. Building
        // goes on, so faults in later records are still found; the refusal itself is seen only
        // through booBien or booCerrar.
        if (!m_strMotivo.empty())
            return;
        if (!Global().gobjProcesadorFicheros->booAnadirLinea(m_strFichero, ++m_lngLineas, p_strRegistro, true,
                                                             true, m_bytes, m_strMotivo))
            return;
        // The buffer is tested after the record is added, so a block may run past kBloque by part
        // of a record, and records are not split between two writes here.
        if (m_bytes.size() >= kBloque)
            Vaciar();
    }

    // The records of a work file, p_lngRegistros of them, as they stand.
    void Copiar(const std::string& p_strRuta, long p_lngRegistros)
    {
        if (!m_strMotivo.empty())
            return;
        std::ifstream origen(p_strRuta, std::ios::binary);
        while (origen && m_strMotivo.empty()) {
            // Records may already be waiting in the buffer, so the read goes behind them and the
            // buffer is then cut to what arrived: 300 bytes waiting and a last read of 5,000 leave
            // 5,300. This keeps the records in order.
            const size_t antes = m_bytes.size();
            m_bytes.resize(antes + kBloque);
            origen.read(m_bytes.data() + antes, static_cast<std::streamsize>(kBloque));
            m_bytes.resize(antes + static_cast<size_t>(origen.gcount()));
            if (m_bytes.size() >= kBloque)
                Vaciar();
        }
        // Only a read that reached the end of the file sets eof. A work file that could not be
        // opened, or a read broken off midway, ends the loop without it and is kept as a refusal.
        if (!origen.eof())
            m_strMotivo = plataforma::DescripcionError(plataforma::errPermisoDenegado);
        // The count moves on by the copied records, so the next one added gets the line number it
        // would have had if these had been added one by one.
        m_lngLineas += p_lngRegistros;
    }

    // Whether every record so far has been taken.
    bool booBien() const { return m_strMotivo.empty(); }

    // Whether the whole file was written; says why not when it was not.
    bool booCerrar()
    {
        // The stream is tested again after closing, because it has a buffer of its own and a full
        // disk may show only when that is written out. An earlier refusal skips the writing and is
        // just reported.
        if (m_strMotivo.empty()) {
            Vaciar();
            m_fichero.close();
            if (!m_fichero)
                m_strMotivo = plataforma::DescripcionError(plataforma::errPermisoDenegado);
        }
        if (m_strMotivo.empty())
            return true;
        plataforma::Informar(m_strMotivo, "COL_FXT");
        return false;
    }

  private:
    static constexpr size_t kBloque = 1 << 20;

    void Vaciar()
    {
        // The buffer is emptied even if the write fails; the reason set below then stops any
        // further record, so nothing is written after a gap.
        m_fichero.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
        m_bytes.clear();
        if (!m_fichero)
            m_strMotivo = plataforma::DescripcionError(plataforma::errPermisoDenegado);
    }

    std::string m_strFichero;
    std::ofstream m_fichero;
    std::string m_bytes;
    // Empty means that all is well so far. Every method tests it, so once it is set the output
    // takes no more records.
    std::string m_strMotivo;
    long m_lngLineas = 0;
};

// The map holds the operation's entries first and the declaration's "DATOS_ADICIONALES_R2" entries
// after them. Refilling renews only the first part, through `lugares`, so neither may be used
// until `listo` is true.
struct clsModelo917::MoldeOperacion {
    moldes::MAC mac;
    std::vector<moldes::LugarMAC> lugares;
    bool listo = false;
};

// Built in a private work file, removed with the instance, so that a large declaration's
// records are not held in memory between the gathering and the data file.
class clsModelo917::RegistrosOperaciones : public plataforma::Objeto
{
  public:
    RegistrosOperaciones(std::string p_strRuta, std::string p_strIdioma, std::string p_strNif,
                         int32_t p_lngEjercicio, std::string p_strPeriodo)
        : strRuta(std::move(p_strRuta)), strIdioma(std::move(p_strIdioma)), strNif(std::move(p_strNif)),
          lngEjercicio(p_lngEjercicio), strPeriodo(std::move(p_strPeriodo)), salida(strRuta)
    {
    }
    ~RegistrosOperaciones() override
    {
        std::error_code e;
        std::filesystem::remove(strRuta, e);
    }

    // Whether these are the records the data file would build for this declaration now.
    bool booSirve(const std::string& p_strIdioma, const std::string& p_strNif, int32_t p_lngEjercicio,
                  const std::string& p_strPeriodo) const
    {
        return booValidos && strIdioma == p_strIdioma && strNif == p_strNif &&
               lngEjercicio == p_lngEjercicio && strPeriodo == p_strPeriodo;
    }

    // The path must stay declared before `salida`, which opens its file from it: members are
    // initialised in the order of declaration, not in that of the constructor's list.
    const std::string strRuta, strIdioma, strNif;
    const int32_t lngEjercicio;
    const std::string strPeriodo;
    SalidaRegistros salida;
    moldes::MAC macR2;
    // When false, macR2 is not handed over and each record builds the additional data for itself.
    bool booR2 = false;
    MoldeOperacion molde;
    // Counts the operations offered while the records were still valid, to be compared with the
    // number walked before the file is accepted.
    long lngRegistros = 0;
    bool booValidos = true;
};

std::shared_ptr<clsModelo917::RegistrosOperaciones>
clsModelo917::NuevosRegistrosOperaciones(Coleccion& p_Bundle, const std::string& p_strIdioma)
{
    // An error in here yields a null pointer and not a failed gathering: the records are a saving
    // of work, and without them the data file reads the operations again.
    return plataforma::Callar(std::shared_ptr<RegistrosOperaciones>(), [&] {
        auto dec = Instancia(p_Bundle, "DECLARANTE");
        auto decl = Instancia(p_Bundle, "DECLARACION");
        const std::string nif = dec->Item("NIF").CStr(), periodo = decl->Item("COD_PERIODO").CStr();
        const int32_t ejercicio = decl->Item("EJERCICIO").CLng();
        // Validated with the values the data file validates with, or left to it.
        if (periodo != m_strPeriodo || ejercicio != m_lngEjercicio)
            return std::shared_ptr<RegistrosOperaciones>();
        const std::string ruta = plataforma::GetTempFileName("", "OPE");
        if (ruta.empty())
            return std::shared_ptr<RegistrosOperaciones>();
        auto r = std::make_shared<RegistrosOperaciones>(ruta, p_strIdioma, nif, ejercicio, periodo);
        // Messages are held back and counted while this object lives. One held message is enough
        // to give up these records, so that the data file builds them itself and the user gets to
        // see it.
        plataforma::AvisosRetenidos callados;
        r->booR2 = booCargarMAC(*DatosR2(nif, ejercicio), "DATOS_ADICIONALES_R2", r->macR2);
        r->booValidos = r->salida.booBien() && callados.lngRetenidos() == 0;
        return r;
    });
}

void clsModelo917::PrepararRegistroOperacion(RegistrosOperaciones& p_Registros, bool p_booValida,
                                             moldes::ValoresObjeto& p_Operacion)
{
    // One failure spoils the whole set, as the work file is copied whole or not at all; the
    // remaining operations are passed over at once.
    if (!p_Registros.booValidos)
        return;
    bool hecho = false;
    {
        plataforma::AvisosRetenidos callados;
        Coleccion errores;
        // Validation is switched off in the call because the gathering has just done it, with the
        // same year and period that NuevosRegistrosOperaciones compared. The output and the held
        // messages are tested last, since the call itself may change both.
        hecho = p_booValida &&
                booCrearRegistroOperacion(p_Operacion, p_Registros.salida, p_Registros.strNif,
                                          p_Registros.lngEjercicio, p_Registros.strPeriodo,
                                          p_Registros.booR2 ? &p_Registros.macR2 : nullptr,
                                          &p_Registros.molde, errores, false) &&
                p_Registros.salida.booBien() && callados.lngRetenidos() == 0;
    }
    ++p_Registros.lngRegistros;
    if (!hecho)
        p_Registros.booValidos = false;
}

void clsModelo917::CerrarRegistrosOperaciones(std::shared_ptr<RegistrosOperaciones> p_Registros,
                                              long p_lngOperaciones, Coleccion& p_Bundle)
{
    // The records must match the walk one for one: 5 operations walked with 4 records leave
    // nothing in the bundle, and the data file then reads the operations itself.
    if (!p_Registros || !p_Registros->booValidos || p_Registros->lngRegistros != p_lngOperaciones)
        return;
    plataforma::AvisosRetenidos callados;
    // Closing comes first because Copiar reads the file back from disk, and the last records, up
    // to a block of them, may still be in the buffer. From here the bundle shares ownership, which
    // keeps the work file in place until the data file has taken it.
    if (p_Registros->salida.booCerrar() && callados.lngRetenidos() == 0)
        p_Bundle.Add(Variant(std::move(p_Registros)), kRegistrosOperaciones);
}

long clsModelo917::lngContarOperaciones(Coleccion& p_Bundle)
{
    // The operations' list joins each to at most one country: its rows are the table's.
    Coleccion parametros;
    auto decl = Instancia(p_Bundle, "DECLARACION");
    // The parameters are matched to the question marks by position: NIF, year, period.
    parametros.Add(Variant(Instancia(p_Bundle, "DECLARANTE")->Item("NIF").CStr()));
    parametros.Add(Variant(decl->Item("EJERCICIO").CLng()));
    parametros.Add(Variant(decl->Item("COD_PERIODO").CStr()));
    auto filas = Global().gobjBDEscritura->Dtb()->Consultar(
        "SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
        &parametros);
    // With no row the answer is -1, which cannot equal a number of operations, so the caller reads
    // them again.
    return filas->EOF_() ? -1 : filas->Valor(0).CLng();
}

bool clsModelo917::booAgregarRegistro(const std::string& p_strRegistro, const moldes::MAC& p_MAC,
                                      SalidaRegistros& p_Lineas)
{
    // The engine cuts a text to its field; a value cut short would reach the print module as
    // another value, so it fails the record instead.
    auto formato = Global().gobjProcesadorFicheros->colFormatos().Item(p_strRegistro).Como<tramas::ClsFormato>();
    for (const tramas::ClsCampo* campo : formato->Campos()) {
        // Only text fields with a counter are measured; the others go to the record generator as
        // they are.
        if (campo->lngContador() == 0 || campo->tipo().clase() != tramas::TipoCampo::Clase::Txt)
            continue;
        const Variant* valor = campo->ValorPorContador(p_MAC);
        if (!valor)
            continue;
        // The map holds texts: their characters are counted where they stand, and a text of
        // no more bytes than the field has no more characters either.
        const std::string* texto = valor->SiTexto();
        // A text with more bytes than the field may still fit: in a field of 6, "ESPAÑA" takes 7
        // bytes where Ñ needs two, fails this quick test, and is then counted as 6 characters and
        // accepted.
        if (texto && static_cast<long>(texto->size()) <= campo->intLongCampo())
            continue;
        const long largo = texto ? plataforma::Len(*texto) : plataforma::Len(valor->CStr());
        if (largo > campo->intLongCampo()) {
            plataforma::Informar("El valor '" + valor->CStr() + "' no cabe en el campo " + campo->strNombreCampo() +
                                     " del registro " + p_strRegistro + " (" + std::to_string(campo->intLongCampo()) +
                                     " caracteres).",
                                 "Crear Fichero");
            return false;
        }
    }
    // An empty text means that the record could not be built. The true returned below means built
    // and handed over, not written, as the output keeps its own refusals.
    std::string r = Global().gobjProcesadorFicheros->strGenerarRegistro(p_strRegistro, p_MAC);
    if (r.empty())
        return false;
    p_Lineas.Agregar(r);
    return true;
}

bool clsModelo917::booCrearFicheroDatos(Coleccion& p_Datos, const std::string& p_strFichero,
                                        const std::string& p_strIdioma, const std::string& p_strTipo,
                                        Coleccion& p_colErrores)
{
    bool ok = plataforma::Atrapar("Crear Fichero", [&] {
        // The output belongs inside this body: it is destroyed, and its file closed, before the
        // removal below. An open file could not be deleted on Windows.
        SalidaRegistros lineas(p_strFichero);
        // Four entries are the presenter's data, the two sets of additional data and the
        // declarations. A bundle of any other size gets no records "0" and "6", so an entry added
        // to it for another purpose would drop them.
        if (p_Datos.Count() == 4) {
            auto pres = Instancia(*Instancia(p_Datos, "DATOS_PRESENTADOR"), "PRESENTADOR");
            auto rep = Instancia(*Instancia(p_Datos, "DATOS_PRESENTADOR"), "REPRESENTANTE");
            auto r0 = Instancia(p_Datos, "DATOS_ADICIONALES_R0");
            auto r6 = Instancia(p_Datos, "DATOS_ADICIONALES_R6");
            const char* o0 = "DATOS_ADICIONALES_R0";
            // These values come from this object and not from the bundle, so the gathering must
            // have run on the same instance first. It leaves the year and period of the last
            // declaration it read.
            Asignar(o0, "SOPORTE", Variant(m_strSoporte), *r0);
            Asignar(o0, "EJERCICIO", Variant(m_lngEjercicio), *r0);
            Asignar(o0, "PERIODO", Variant(m_strPeriodo), *r0);
            Asignar(o0, "TOT_DECLARANTES", Variant(m_lngTotDec), *r0);
            Asignar(o0, "TOT_RELACIONES", Variant(m_lngTotRel), *r0);
            moldes::MAC mac0;
            // Several objects are loaded into one map, which then feeds the record. The chain
            // stops at the first failure, so a record is not built from a partial map.
            if (!booCargarMAC(*pres, "PRESENTADOR", mac0) || !booCargarMAC(*r0, o0, mac0) ||
                !booAgregarRegistro("0", mac0, lineas))
                return false;
            const char* o6 = "DATOS_ADICIONALES_R6";
            Asignar(o6, "NIF", pres->Item("NIF"), *r6);
            Asignar(o6, "EJERCICIO", Variant(m_lngEjercicio), *r6);
            // The representative's properties go under the same names with a suffix, "CPO" to
            // "CPO_REP", because the plain "NIF" of this object is the presenter's.
            for (const char* p : {"NIF", "NOM", "SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "CPO", "TEL", "PRO",
                                  "MUN", "CARGO"})
                Asignar(o6, (std::string(p) + "_REP").c_str(), rep->Item(p), *r6);
            // The presenter's cover sheet is signed where and when the declarations are.
            if (p_strTipo == "P")
                AsignarFirma(o6, *r6, m_strFecha, m_strLoc, p_strIdioma);
            moldes::MAC mac6;
            if (!booCargarMAC(*pres, "PRESENTADOR", mac6) || !booCargarMAC(*r0, o0, mac6) ||
                !booCargarMAC(*r6, o6, mac6) || !booAgregarRegistro("6", mac6, lineas))
                return false;
        }
        // Numbers the declarations from 1 in the bundle's order; the number reaches record "8"
        // only for type "P".
        int32_t referencia = 0;
        bool correcto = true;
        for (auto& v : *Instancia(p_Datos, "DECLARACIONES")) {
            ++referencia;
            // The call stands before `&& correcto` on purpose: each declaration is tried even
            // after one has failed, so a single run reports the faults of them all. The other way
            // round, the first failure would skip the rest.
            correcto = booCrearRegistroDeclaracion(*v.Como<Coleccion>(), lineas, p_strIdioma, referencia, p_strTipo,
                                                   p_colErrores) &&
                       correcto;
        }
        // The file is completed only if every record was built; otherwise the last block is not
        // flushed here and a refusal of the file stays unsaid, as the faults of the records come
        // first.
        return correcto && lineas.booCerrar();
    });
    if (!ok) {
        // Whatever stands at the path is not this presentation's file.
        std::error_code e;
        // With the error code, a file that was never created is no error here.
        std::filesystem::remove(plataforma::ResolverRuta(p_strFichero), e);
    }
    return ok;
}

bool clsModelo917::booCrearRegistroDeclaracion(Coleccion& p_Declaracion, SalidaRegistros& p_Lineas,
                                               const std::string& p_strIdioma, int32_t p_lngReferencia,
                                               const std::string& p_strTipo, Coleccion& p_colErrores)
{
    return plataforma::Atrapar("Crear registro declaración", [&] {
        auto dec = Instancia(p_Declaracion, "DECLARANTE");
        auto decl = Instancia(p_Declaracion, "DECLARACION");
        moldes::MAC mac1;
        if (!booCargarMAC(*dec, "DECLARANTE", mac1) || !booCargarMAC(*decl, "DECLARACION", mac1) ||
            !booCargarMAC(*Instancia(p_Declaracion, "DATOS_ADICIONALES_R1"), "DATOS_ADICIONALES_R1", mac1) ||
            !booAgregarRegistro("1", mac1, p_Lineas))
            return false;
        // The additional data of records "1" and "8" is put in the bundle at the end of the
        // gathering. Only type "P" gets the signature and the reference.
        auto r8 = Instancia(p_Declaracion, "DATOS_ADICIONALES_R8");
        if (p_strTipo == "P") {
            const char* o8 = "DATOS_ADICIONALES_R8";
            AsignarFirma(o8, *r8, m_strFecha, m_strLoc, p_strIdioma);
            Asignar(o8, "REFERENCIA", Variant(p_lngReferencia), *r8);
        }
        moldes::MAC mac8;
        if (!booCargarMAC(*dec, "DECLARANTE", mac8) ||
            !booCargarMAC(*Instancia(p_Declaracion, "REPRESENTANTE"), "REPRESENTANTE", mac8) ||
            !booCargarMAC(*decl, "DECLARACION", mac8) || !booCargarMAC(*r8, "DATOS_ADICIONALES_R8", mac8) ||
            !booAgregarRegistro("8", mac8, p_Lineas))
            return false;
        const std::string nif = dec->Item("NIF").CStr(), periodo = decl->Item("COD_PERIODO").CStr();
        const int32_t ejercicio = decl->Item("EJERCICIO").CLng();
        bool ok = true;
        // Every operation's record carries the same additional data: its map is made once. A
        // failure here is passed over, as each record then builds the map and reports it.
        moldes::MAC macR2;
        const bool r2 = plataforma::Callar(false, [&] {
            return booCargarMAC(*DatosR2(nif, ejercicio), "DATOS_ADICIONALES_R2", macR2);
        });
        // One layout serves one declaration only: it carries that declarant's NIF and year, and
        // keeping it for the next declaration would put them in the wrong records.
        MoldeOperacion molde;
        auto registro = [&](moldes::ValoresObjeto& op) {
            ok = booCrearRegistroOperacion(op, p_Lineas, nif, ejercicio, periodo, r2 ? &macR2 : nullptr,
                                           &molde, p_colErrores) &&
                 ok;
        };
        // Two shapes of bundle are accepted: operations left in the database, marked by their
        // count, or held in the bundle itself.
        if (const Variant* leidas = p_Declaracion.Buscar(kOperacionesEnBase)) {
            const Variant* hechos = p_Declaracion.Buscar(kRegistrosOperaciones);
            const auto registros = hechos ? hechos->Como<RegistrosOperaciones>() : nullptr;
            // Taken as the gathering built them, or read again as it read them; either way
            // another station may have changed them since.
            long escritas = 0;
            // The database is asked for the count only when the records fit. Say 1,200 were
            // validated and 1,199 remain: the records are not copied, the walk writes 1,199, and
            // the comparison below refuses the declaration.
            if (registros && registros->booSirve(p_strIdioma, nif, ejercicio, periodo) &&
                lngContarOperaciones(p_Declaracion) == leidas->CLng()) {
                p_Lineas.Copiar(registros->strRuta, registros->lngRegistros);
                escritas = registros->lngRegistros;
            } else if (!booRecorrerOperaciones(p_Declaracion, p_strIdioma, [&](moldes::ValoresObjeto& op) {
                           ++escritas;
                           registro(op);
                       })) {
                return false;
            }
            if (escritas != leidas->CLng()) {
                plataforma::Informar("Las operaciones de la declaración de " + nif +
                                         " han cambiado desde que se validaron; vuelva a presentarla.",
                                     "Crear Fichero");
                return false;
            }
        } else {
            for (auto& v : *Instancia(p_Declaracion, "OPERACIONES"))
                registro(*v.Como<Coleccion>());
        }
        // Rectifications are not built after a failed operation, although all the operations have
        // been tried by then.
        if (!ok)
            return false;
        for (auto& v : *Instancia(p_Declaracion, "RECTIFICACIONES"))
            ok = booCrearRegistroRectificacion(*v.Como<Coleccion>(), *decl, p_Lineas, nif, ejercicio, p_colErrores) &&
                 ok;
        return ok;
    });
}

PColeccion clsModelo917::DatosR2(const std::string& p_strNif, int32_t p_lngEjercicio)
{
    // Asignar may raise, so this is to be called inside Atrapar or Callar, as all its callers here
    // do.
    auto r2 = NuevaColeccion();
    Objetos().booCrearObjeto("DATOS_ADICIONALES_R2", *r2);
    Asignar("DATOS_ADICIONALES_R2", "NIF_DECL", Variant(p_strNif), *r2);
    Asignar("DATOS_ADICIONALES_R2", "EJER_DECL", Variant(p_lngEjercicio), *r2);
    return r2;
}

bool clsModelo917::booCrearRegistroOperacion(moldes::ValoresObjeto& p_Operacion, SalidaRegistros& p_Lineas,
                                             const std::string& p_strNif, int32_t p_lngEjercicio,
                                             const std::string& p_strPeriodo, const moldes::MAC* p_MacR2,
                                             MoldeOperacion* p_Molde, Coleccion& p_colErrores,
                                             bool p_booValidar)
{
    return plataforma::Atrapar("Crear registro declaración", [&] {
        // Operations written from here are validated again, as they may have changed since the
        // gathering; findings go to p_colErrores. Only PrepararRegistroOperacion turns this off.
        if (p_booValidar && !Global().gobjGestorValidar->booValidarOperacion(p_Operacion, p_strPeriodo,
                                                                             p_lngEjercicio, p_colErrores))
            return false;
        const char* objeto = "OPERACION";
        // The first good record builds its map from nothing and lays out the mould; those after it
        // only replace the operation's values. Both ways must give the same record.
        if (p_Molde && p_Molde->listo) {
            // Each text is rendered as the map's own making renders it, and a property that
            // fails says so under the same title: the record fails as it would have.
            const bool repuesto = plataforma::Atrapar("Cargar MAC", [&] {
                std::vector<long> fallidos;
                if (!Objetos().booReponerMAC_FIC(p_Operacion, objeto, p_Molde->mac, p_Molde->lugares,
                                                 fallidos))
                    return false;
                // The refill puts the amounts back as stored, so the change to cents is made again
                // for every record: "150.25" becomes "15025".
                for (const std::string& clave : ClavesCentimos(objeto)) {
                    Variant& v = p_Molde->mac.Item(clave);
                    // strPasarACentieuros, on the text where it stands.
                    if (std::string* texto = v.SiTexto())
                        texto->erase(std::remove(texto->begin(), texto->end(), '.'), texto->end());
                    else
                        v = Variant(strPasarACentieuros(v.CStr()));
                }
                return true;
            });
            return repuesto && booAgregarRegistro("2", p_Molde->mac, p_Lineas);
        }
        moldes::MAC mac;
        if (!booCargarMAC(p_Operacion, "OPERACION", mac))
            return false;
        // The declaration's map goes after the operation's, as loading it into the same map
        // would put it; a key the operation already holds takes that path, and its message.
        bool anadido = p_MacR2 != nullptr;
        // Marks where the operation's entries end. It is the point to go back to if the additions
        // fail, and the size that the mould must match further down.
        const long antes = mac.Count();
        for (long i = 1; anadido && i <= (p_MacR2 ? p_MacR2->Count() : 0); ++i)
            anadido = mac.AddSiNoExiste(p_MacR2->Item(i), p_MacR2->Clave(i));
        if (!anadido) {
            // Undoes a partial addition from the end, leaving the operation's entries where they
            // were. With 30 of them and a clash on the second added key, the map goes from 31 back
            // to 30 before the ordinary load.
            while (mac.Count() > antes)
                mac.Remove(mac.Count());
            if (!booCargarMAC(*DatosR2(p_strNif, p_lngEjercicio), "DATOS_ADICIONALES_R2", mac))
                return false;
        }
        if (!booAgregarRegistro("2", mac, p_Lineas))
            return false;
        // A map laid out whole, with the declaration's part after the operation's, serves the
        // records that follow; any other stays this record's own.
        if (p_Molde && anadido)
            p_Molde->listo = plataforma::Callar(false, [&] {
                // Laid out apart and moved in at the end, so `mac` is not left half made. A
                // failure leaves `listo` false and does not touch the record already handed over:
                // the next operation builds its own map and tries again.
                moldes::MAC molde;
                // A different number of entries means that this map is not laid out like the one
                // just used, so it cannot stand in for it.
                if (!Objetos().booObtenerMAC_FIC(p_Operacion, objeto, molde, p_Molde->lugares) ||
                    molde.Count() != antes)
                    return false;
                for (long i = 1; i <= p_MacR2->Count(); ++i)
                    molde.Add(p_MacR2->Item(i), p_MacR2->Clave(i));
                p_Molde->mac = std::move(molde);
                return true;
            });
        return true;
    });
}

bool clsModelo917::booCrearRegistroRectificacion(moldes::ValoresObjeto& p_Rectificacion,
                                                 const moldes::ValoresObjeto& p_Declaracion,
                                                 SalidaRegistros& p_Lineas, const std::string& p_strNif,
                                                 int32_t p_lngEjercicio, Coleccion& p_colErrores)
{
    // One record "9" is enough when both sides of the rectification name the same party, key,
    // country and name. When they differ, two are written: the first without the "RR_" properties,
    // the second with those in place of the "RD_" ones.
    const char* obj = "RECTIFICACION";
    // The amount set to zero for one record is put back whatever happens to the record.
    struct Guardado {
        // Holds a reference, so the rectification must outlive the guard, and a copy of the value
        // as it was before the change.
        moldes::ValoresObjeto& r;
        const char* propiedad;
        Variant valor;
        // Passed over: a value of its own type always goes back, and a destructor may not throw.
        ~Guardado()
        {
            plataforma::Callar(false, [this] { return Objetos().AsignarValor("RECTIFICACION", propiedad, valor, r); });
        }
    };
    return plataforma::Atrapar("Crear registro rectificación", [&] {
        auto& v = *Global().gobjGestorValidar;
        // Both checks run before either answer is looked at, so the findings of the two are
        // collected together.
        const bool resto = v.booValidarRestoRectificacion(p_Rectificacion, p_Declaracion, p_colErrores);
        const bool propias = v.booValidarRectificacion(p_Rectificacion, p_colErrores);
        if (!resto || !propias)
            return false;
        auto& o = Objetos();
        bool division = false;
        // One difference among the four pairs is enough, compared as exact text: the same NIF with
        // another CLAVE already splits the rectification.
        for (const char* par : {"NIF_COM", "CLAVE", "COD_PAIS", "NOM"})
            division = division ||
                       p_Rectificacion.Item(std::string(par) + "_R").CStr() != p_Rectificacion.Item(std::string(par) + "_D").CStr();
        Coleccion propiedades;
        o.ObtenerListaPropiedades(obj, propiedades);
        // The key of a property in the field map is made from its counter.
        auto clave = [&](const std::string& p) { return "K_" + std::to_string(o.lngContador(obj, p)); };
        moldes::MAC mac;
        {
            // The inner block ends as soon as the map is loaded, which puts the amount back before
            // the second record reads it. Without a split the same value is simply written again.
            Guardado g{p_Rectificacion, "BASE_IMP_R", p_Rectificacion.Item("BASE_IMP_R")};
            if (division)
                Asignar(obj, "BASE_IMP_R", Variant(Currency()), p_Rectificacion);
            if (!booCargarMAC(p_Rectificacion, obj, mac))
                return false;
        }
        if (division)
            for (const auto& p : propiedades)
                if (o.strTag(obj, p.CStr()).rfind("RR_", 0) == 0)
                    mac.Remove(clave(p.CStr()));
        if (!booCargarMAC(*DatosR2(p_strNif, p_lngEjercicio), "DATOS_ADICIONALES_R2", mac) ||
            !booAgregarRegistro("9", mac, p_Lineas))
            return false;
        if (!division)
            return true;
        // The second record starts from a fresh map, because the first has already lost its "RR_"
        // entries and those are what this one needs.
        moldes::MAC mac2;
        {
            Guardado g{p_Rectificacion, "BASE_IMP_D", p_Rectificacion.Item("BASE_IMP_D")};
            Asignar(obj, "BASE_IMP_D", Variant(Currency()), p_Rectificacion);
            if (!booCargarMAC(p_Rectificacion, obj, mac2))
                return false;
        }
        for (const auto& p : propiedades) {
            const std::string tag = o.strTag(obj, p.CStr());
            if (tag.rfind("RD_", 0) == 0) {
                mac2.Remove(clave(p.CStr()));
            } else if (tag.rfind("RR_", 0) == 0) {
                // Copied out before its entry is removed, then added under the key named in the
                // tag: a property tagged "RR_12" moves to "K_12", so the record's field 12 takes
                // the value of this side.
                const Variant valor = mac2.Item(clave(p.CStr()));
                mac2.Remove(clave(p.CStr()));
                mac2.Add(valor, "K_" + tag.substr(3, 2));
            }
        }
        // If this second record fails, the first is already in the output; that does no harm, as
        // the failure makes booCrearFicheroDatos remove the whole file.
        return booCargarMAC(*DatosR2(p_strNif, p_lngEjercicio), "DATOS_ADICIONALES_R2", mac2) &&
               booAgregarRegistro("9", mac2, p_Lineas);
    });
}

bool clsModelo917::booValidarSeleccion(const Coleccion& p_Datos, const std::string& p_strTipo, Coleccion& p_colErrores,
                                       bool p_booPantalla)
{
    return plataforma::Atrapar("Validar Seleccion", [&] {
        // For the screen nothing is checked, not even an empty selection.
        if (p_booPantalla)
            return true;
        bool ok = true;
        // Compares each row with the first, ignoring case and outer spaces, so "1t " equals "1T".
        // An empty selection counts as common and is caught by its own check below.
        auto comun = [&](const char* campo) {
            std::string primero;
            for (long i = 1; i <= p_Datos.Count(); ++i) {
                const std::string v =
                    plataforma::UCase(Trim(p_Datos.Item(i).Como<Coleccion>()->Item(campo).CStr()));
                if (i == 1)
                    primero = v;
                else if (v != primero)
                    return false;
            }
            return true;
        };
        if (p_strTipo == "I") {
            // Year and period are tested apart, so message 9 is added twice when both differ.
            for (const char* campo : {"EJERCICIO", "PER_COD"})
                if (!comun(campo)) {
                    p_colErrores.Add(Variant(strObtenerMensaje("VAL", 9, strIdioma)));
                    ok = false;
                }
        }
        if (p_Datos.Count() == 0) {
            p_colErrores.Add(Variant(strObtenerMensaje("VAL", 10, strIdioma)));
            ok = false;
        }
        // The limit is inclusive: 100 declarations pass and 101 do not. The checks add up their
        // messages instead of stopping at the first.
        if (p_strTipo == "I" && p_Datos.Count() > 100) {
            p_colErrores.Add(Variant(strObtenerMensaje("VAL", 11, strIdioma)));
            ok = false;
        }
        return ok;
    });
}

} // namespace principal
