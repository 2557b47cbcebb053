// The presentation run. Its working files hold taxpayer data, so they live in the private
// temporary folder and are removed whatever the outcome; the declarations are marked only
// after the print module has said, by its exit status and its error file, that it succeeded.
#include "main/presentacion/ClsPresentacion.h"

#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/ClsFormato.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/iPresentacion917.h"
#include "main/validacion/clsGestorValidar917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <unistd.h>
#include <vector>

namespace principal
{

namespace
{

// Takes selected declarations from the options window through the external print module to their
// stamp in the database, on paper or as an Internet file. The booRealizarPresentacion overloads
// converge on the one that receives a manager and a view, which does the work in a fixed order and
// stops at the first step that fails. The booValidarSeleccion overloads share ValidarFila and
// collect texts instead of stopping; the run does not call them, so a caller that wants those
// rules applied must validate first. Failures travel as false or as an ErrorVB thrown inside
// plataforma::Atrapar.
constexpr const char* kTituloRealizar = "Realizar Presentación";

// The manager's error tree and message table as the model asks for them; the progress window
// is not drawn in this run.
class AdaptadorPresentacion : public iPresentacion917
{
  public:
    // Only a reference is kept, so the manager must outlive the adapter; in the run both last
    // until the lambda ends.
    explicit AdaptadorPresentacion(entrega::clsGesPresentacion& p_Gestor) : m_Gestor(p_Gestor) {}
    void AgregarGrupo(const std::string& t, const std::string& c, const std::string& p, bool e,
                      const std::string& tipo) override
    {
        m_Gestor.objArbolErrores().AgregarGrupo(t, c, p, e, tipo);
    }
    void AgregarColeccionErrores(const std::string& c, const plataforma::Coleccion& l) override
    {
        // The tree works on a copy, so adding or removing items there leaves the caller's list
        // unchanged.
        plataforma::Coleccion copia = l;
        m_Gestor.objArbolErrores().AgregarColeccionErrores(c, copia);
    }
    bool booAgregarError(const std::string& c, const std::string& d, const std::string& f,
                         const std::string& v) override
    {
        return m_Gestor.objArbolErrores().booAgregarError(c, d, f, v);
    }
    void MostrarVentana(bool p_booEliminarVacios) override
    {
        m_Gestor.objArbolErrores().MostrarVentana(&m_Gestor.objGestorMensajes(), p_booEliminarVacios);
    }
    void MostrarFormularioAvance() override {}
    void ConfigurarAvance(long, long, long, bool, bool) override {}
    void Avanzar(const std::string&) override {}
    void Descargar() override {}

  private:
    entrega::clsGesPresentacion& m_Gestor;
};

// The manager's print options window as the run drives it.
class VistaImpresionGestor : public iVistaImpresion
{
  public:
    explicit VistaImpresionGestor(entrega::clsGesPresentacion& p_Gestor) : m_Gestor(p_Gestor)
    {
        // Set on construction so that it already holds when Mostrar opens the window.
        m_Gestor.frmImpresora().booHabilDeudaAplaza = false;
    }
    void strIdioma(const std::string& p_strIdioma) override
    {
        m_Gestor.frmImpresora().strIdioma = p_strIdioma;
    }
    void booImpresion(bool p_booImpresion) override { m_Gestor.frmImpresora().booImpresion = p_booImpresion; }
    bool booImpresion() const override { return m_Gestor.frmImpresora().booImpresion; }
    void strValorParametro(const std::string& c, const std::string& v) override
    {
        m_Gestor.frmImpresora().strValorParametro(c, v);
    }
    std::string strValorParametro(const std::string& c) const override
    {
        return m_Gestor.frmImpresora().strValorParametro(c);
    }
    // The values set through this view must be in place before this call, and the user's answers
    // are read back through it afterwards.
    void Mostrar() override { m_Gestor.MostrarFormularioImpresion(); }
    bool booAceptarPulsado() const override { return m_Gestor.frmImpresora().booAceptarPulsado; }

  private:
    entrega::clsGesPresentacion& m_Gestor;
};

// The folder that will hold the Internet file, made when missing; false when it cannot be written.
bool booCarpetaEscribible(const std::string& p_strFichero)
{
    const std::string carpeta = plataforma::CarpetaDe(p_strFichero);
    // A name without a folder part is refused here; otherwise the checks below would have no
    // folder to look at.
    if (carpeta.empty())
        return false;
    std::error_code ec;
    // The result is ignored because create_directories also returns false for a folder that
    // already exists; the next line decides. The error_code form keeps a failure from throwing.
    std::filesystem::create_directories(carpeta, ec);
    // Being a directory is not enough: access also asks whether this process's user may write
    // there, which catches a read-only folder before the print module is launched.
    return std::filesystem::is_directory(carpeta, ec) && access(carpeta.c_str(), W_OK) == 0;
}

// The three working files of one run, removed when the run ends.
class FicherosTrabajo
{
  public:
    FicherosTrabajo()
    {
        for (std::string* f : {&strDatos, &strParametros, &strErrores}) {
            *f = plataforma::GetTempFileName("", "KTB");
            // An empty name means the file could not be made. Throwing here ends the run before
            // the options window is shown.
            if (f->empty())
                throw plataforma::ErrorVB(plataforma::errFicheroNoEncontrado,
                                          "No se puede crear un fichero temporal");
        }
    }
    // Runs on each way out of the run, whether a return or an exception. With the error_code form,
    // a file that is already gone or cannot be removed does not make the destructor throw.
    ~FicherosTrabajo()
    {
        std::error_code ec;
        for (const std::string* f : {&strDatos, &strParametros, &strErrores})
            if (!f->empty())
                std::filesystem::remove(*f, ec);
    }
    // A copy would remove the same three files when it died, while the original might still be
    // using them.
    FicherosTrabajo(const FicherosTrabajo&) = delete;
    FicherosTrabajo& operator=(const FicherosTrabajo&) = delete;

    std::string strDatos, strParametros, strErrores;
};

// A whole number of copies, or nullopt when the text is not one.
std::optional<long> Copias(const std::string& p_strTexto)
{
    const std::string t = plataforma::Trim(p_strTexto);
    // The limit of four characters keeps std::stol far from overflow. " 2 " gives 2 and "0" gives
    // 0, while "12345" and an empty text give nullopt, which the run reports as an invalid number
    // of copies.
    if (t.empty() || t.size() > 4 || !plataforma::SoloDigitos(t))
        return std::nullopt;
    return std::stol(t);
}

// A DD/MM/YYYY date that exists.
bool EsFecha(const std::string& p_strTexto)
{
    const std::string t = plataforma::Trim(p_strTexto);
    // The length is tested first, so the indexes 2 and 5 and the substr calls below stay inside
    // the text.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return false;
    const std::string d = t.substr(0, 2), m = t.substr(3, 2), a = t.substr(6, 4);
    if (!plataforma::SoloDigitos(d) || !plataforma::SoloDigitos(m) || !plataforma::SoloDigitos(a))
        return false;
    // The text has the day first but desdeYMD takes the year first. "31/02/2004" passes the checks
    // of shape above and is refused here, since no such day exists.
    return plataforma::Fecha::desdeYMD(std::stoi(a), std::stoi(m), std::stoi(d)).has_value();
}

} // namespace

// True only when the declarations have been marked as well; a cancelled window gives false just as
// a failed step does. Each item of p_Datos must be a row with at least NIF, EJERCICIO and PER_COD.
bool ClsPresentacion::booRealizarPresentacion(const plataforma::Coleccion& p_Datos,
                                              const std::string& p_strTipo, bool& p_booRefresh,
                                              entrega::clsGesPresentacion& p_Presentacion,
                                              iVistaImpresion& p_Vista)
{
    // Both results are cleared before anything can fail, so values left from an earlier run are
    // never taken for this one's.
    booKeltoNetMostrado = false;
    p_booRefresh = false;
    return plataforma::Atrapar(kTituloRealizar, [&] {
        clsModelo917 objModelo;
        objModelo.strIdioma = strIdioma;
        // Declared inside the lambda, so that when a step throws, unwinding removes the files
        // before Atrapar handles the error.
        FicherosTrabajo ficheros;

        p_Vista.strIdioma(strIdioma);
        p_Vista.booImpresion(p_strTipo == "P");
        // The proposed Internet name has to be set before the window opens. It is empty when no
        // name can be formed from the selection, and the user may change it.
        p_Vista.strValorParametro("FIN", strObtenerNombreFicheroInternet(p_Datos, p_Presentacion));
        p_Vista.Mostrar();
        if (!p_Vista.booAceptarPulsado())
            return false;

        entrega::clsGesPresentacion::ParametrosImpresion parametros;
        parametros.strIdioma = strIdioma;
        parametros.strImpresora = p_Vista.strValorParametro("IMP");
        // The mode is read back from the window; p_strTipo only gave its starting value above.
        if (p_Vista.booImpresion()) {
            const auto interesado = Copias(p_Vista.strValorParametro("INT"));
            const auto administracion = Copias(p_Vista.strValorParametro("ADM"));
            // Both counts are needed, and one bad count stops the run before any data is gathered.
            // Zero copies is accepted here, as Copias takes it for a valid number.
            if (!interesado || !administracion)
                throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden,
                                          "El número de copias no es válido");
            if (!EsFecha(p_Vista.strValorParametro("FEC")))
                throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden, "La fecha no es válida");
            parametros.lngCopiasInteresado = *interesado;
            parametros.lngCopiasAdministracion = *administracion;
            objModelo.m_strLoc = p_Vista.strValorParametro("LOC");
            // EsFecha accepted the trimmed text, so the trimmed text is what the model must
            // receive.
            objModelo.m_strFecha = plataforma::Trim(p_Vista.strValorParametro("FEC"));
        } else {
            // Trimmed before the folder check, so that the path checked is the same one that goes
            // into the parameters file.
            parametros.strFicheroInternet = plataforma::Trim(p_Vista.strValorParametro("FIN"));
            if (!booCarpetaEscribible(parametros.strFicheroInternet))
                throw plataforma::ErrorVB(plataforma::errPermisoDenegado,
                                          (strIdioma == "E"
                                               ? "Ezin da Interneteko fitxategia idatzi hemen: "
                                               : "No se puede escribir el fichero de Internet en: ") +
                                              parametros.strFicheroInternet);
        }
        objModelo.m_strImpresora = parametros.strImpresora;
        objModelo.m_strSoporte.assign(1, 'D'); // the diskette support code

        // Another user may have removed a declaration since the list was read.
        booComprobarExistencia(p_Datos);
        // The manager may have served an earlier run; its tree is reset before the adapter adds
        // this run's errors.
        p_Presentacion.objArbolErrores().Inicializar();
        AdaptadorPresentacion adaptador(p_Presentacion);
        plataforma::Coleccion datos;
        // Errors found while gathering go to the manager's tree through the adapter; here they
        // only end the run.
        if (!booReunirPresentacion(objModelo, datos, p_Datos, adaptador, strIdioma))
            return false;
        plataforma::Coleccion errores;
        if (!objModelo.booCrearFicheroDatos(datos, ficheros.strDatos, strIdioma, p_strTipo, errores))
            return false;

        // Both paths must be in place before booEscribirParametros writes the structure out.
        parametros.strFicheroDatos = ficheros.strDatos;
        parametros.strFicheroErrores = ficheros.strErrores;
        if (!p_Presentacion.booEscribirParametros(ficheros.strParametros, parametros))
            return false;

        const std::string modimp = plataforma::UnirRuta(strCarpetaAplicacion, "MODIMP");
        const std::string formatos = plataforma::ResolverRuta(plataforma::UnirRuta(modimp, "_PRN/F_LOG.TXT"));
        if (!p_Presentacion.booEjecutarModuloImpresion(plataforma::UnirRuta(modimp, "KVM91703"),
                                                       ficheros.strParametros, ficheros.strErrores, formatos))
            return false;

        // Set before the marking, so the caller is told to refresh even when booMarcarPresentadas
        // then returns false.
        p_booRefresh = true;
        return booMarcarPresentadas(p_Datos, p_strTipo);
    });
}

bool ClsPresentacion::booReunirPresentacion(clsModelo917& p_Modelo, plataforma::Coleccion& p_Bundle,
                                            const plataforma::Coleccion& p_Datos, iPresentacion917& p_Arbol,
                                            const std::string& p_strIdioma)
{
    // The model fills the bundle first; when it refuses, the bundle must not be used, as it may be
    // incomplete.
    if (!p_Modelo.booObtenerDatos917(p_Bundle, p_Datos, p_Arbol, p_strIdioma, true))
        return false;
    // Each of these objects joins the bundle as a newly created instance under its own name. A
    // fresh collection is made on each turn because the bundle holds it by pointer.
    for (const char* objeto : {"DATOS_ADICIONALES_R0", "DATOS_ADICIONALES_R6"}) {
        auto instancia = plataforma::NuevaColeccion();
        if (!Global().gobjManejadorObjetos->booCrearObjeto(objeto, *instancia))
            return false;
        p_Bundle.Add(plataforma::Variant(instancia), objeto);
    }
    return true;
}

namespace
{

// The selection row of the one declaration of a declaration window's instances.
plataforma::PColeccion FilaDeModelo(const plataforma::Coleccion& p_Datos)
{
    // A declaration window holds two instances where a selection list holds rows. This builds a
    // row with the list's field names, so the same validation and run serve both.
    const auto declaracion = p_Datos.Item("DECLARACION").Como<plataforma::Coleccion>();
    const auto declarante = p_Datos.Item("DECLARANTE").Como<plataforma::Coleccion>();
    if (!declaracion || !declarante)
        throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden);
    auto fila = plataforma::NuevaColeccion();
    fila->Add(plataforma::Variant(declarante->Item("NIF").CStr()), "NIF");
    fila->Add(plataforma::Variant(declaracion->Item("EJERCICIO").CStr()), "EJERCICIO");
    // The period changes its name here: COD_PERIODO in the instance, PER_COD in a selection row,
    // which is the name the readers in this code look up.
    fila->Add(plataforma::Variant(declaracion->Item("COD_PERIODO").CStr()), "PER_COD");
    fila->Add(plataforma::Variant(declaracion->Item("NUM_OPER").CStr()), "NUM_OPER");
    fila->Add(plataforma::Variant(declaracion->Item("NUM_RECT").CStr()), "NUM_RECT");
    return fila;
}

// The most that a numeric field of a data-file record can count: 99999 for five digits.
int64_t lngMaximoCampo(const char* p_strRegistro, const char* p_strCampo)
{
    // The limits come from the loaded record formats and not from constants, so without the
    // formats validation fails with an error instead of letting counts through unchecked.
    const auto& procesador = Global().gobjProcesadorFicheros;
    if (!procesador)
        throw plataforma::ErrorVB(plataforma::errObjetoNoEstablecido,
                                  "No se han cargado los formatos del fichero de datos");
    const auto formato = procesador->colFormatos().Item(p_strRegistro).Como<tramas::ClsFormato>();
    if (!formato)
        throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden);
    for (const tramas::ClsCampo* campo : formato->Campos())
        if (campo->strNombreCampo() == p_strCampo) {
            int64_t maximo = 1;
            // Multiplies by ten once per digit: a length of 3 goes 10, 100, 1000 and returns 999.
            // The second condition stops at 10^18, so a field of 18 digits or more returns 10^18 -
            // 1 instead of overflowing.
            for (int i = 0; i < campo->intLongCampo() && maximo < std::numeric_limits<int64_t>::max() / 10;
                 ++i)
                maximo *= 10;
            return maximo - 1;
        }
    // A field missing from the format is an error; returning some default would silently turn the
    // limit off or refuse every count.
    throw plataforma::ErrorVB(plataforma::errSubindice, std::string("No se encuentra el campo ") +
                                                            p_strCampo + " del registro " + p_strRegistro);
}

// The Internet document numbers the record lines of a declaration in 16 bits.
constexpr int64_t kMaxLineasDeclaracionInternet = 32767;

// A count beyond its limit, said in both languages: %1 who, %2 the count, %3 the limit.
struct TextoLimite {
    // Used for every language code except "E", which takes eus. A marker added to one text must be
    // added to the other.
    const char* cas;
    const char* eus;
};
constexpr TextoLimite kLimiteOperaciones = {
    "La declaración %1 tiene %2 operaciones; el fichero de datos admite como máximo %3 por declaración.",
    "%1 aitorpenak %2 eragiketa ditu; datu-fitxategiak gehienez %3 onartzen ditu aitorpeneko."};
constexpr TextoLimite kLimiteRectificaciones = {
    "La declaración %1 tiene %2 registros de rectificación; el fichero de datos admite como máximo %3 por "
    "declaración.",
    "%1 aitorpenak %2 zuzenketa-erregistro ditu; datu-fitxategiak gehienez %3 onartzen ditu aitorpeneko."};
constexpr TextoLimite kLimiteLineasInternet = {
    "La declaración %1 tiene %2 líneas de registro; el documento de Internet admite como máximo %3 por "
    "declaración.",
    "%1 aitorpenak %2 erregistro-lerro ditu; Interneteko dokumentuak gehienez %3 onartzen ditu aitorpeneko."};
constexpr TextoLimite kLimiteDeclaraciones = {
    "La presentación tiene %2 declaraciones; el fichero de datos admite como máximo %3.",
    "Aurkezpenak %2 aitorpen ditu; datu-fitxategiak gehienez %3 onartzen ditu."};
constexpr TextoLimite kLimiteRelaciones = {
    "La presentación tiene %2 registros de operaciones y rectificaciones; el fichero de datos admite como "
    "máximo %3.",
    "Aurkezpenak %2 eragiketa- eta zuzenketa-erregistro ditu; datu-fitxategiak gehienez %3 onartzen ditu."};

std::string Limite(const TextoLimite& p_Texto, const std::string& p_strIdioma, const std::string& p_strQuien,
                   int64_t p_lngCuenta, int64_t p_lngMaximo)
{
    // The double is exact for whole numbers up to 2^53, well beyond any count of rows expected
    // here.
    auto cifra = [](int64_t n) {
        return plataforma::Format(plataforma::Variant(static_cast<double>(n)), "#,##0");
    };
    std::string t = p_strIdioma == "E" ? p_Texto.eus : p_Texto.cas;
    // Only the first occurrence of each marker is replaced, and an absent one is skipped. That
    // lets the two texts about the whole presentation leave out %1 while their callers pass an
    // empty p_strQuien.
    for (const auto& [marca, valor] : {std::pair<std::string, std::string>{"%1", p_strQuien},
                                       {"%2", cifra(p_lngCuenta)},
                                       {"%3", cifra(p_lngMaximo)}})
        if (const size_t i = t.find(marca); i != std::string::npos)
            t.replace(i, marca.size(), valor);
    return t;
}

// The records "9" that a stored declaration's rectifications make: two when the declared and the
// rectified counterpart differ in VAT number, key, country or name, compared as exact texts.
int64_t lngRegistrosRectificacion(const std::string& p_strNif, long p_lngEjercicio,
                                  const std::string& p_strPeriodo)
{
    plataforma::Coleccion parametros, filas;
    // The three values are added in the order of the question marks in the statement: declarant,
    // exercise, period.
    parametros.Add(plataforma::Variant(p_strNif));
    parametros.Add(plataforma::Variant(static_cast<int32_t>(p_lngEjercicio)));
    parametros.Add(plataforma::Variant(p_strPeriodo));
    auto distinto = [](const char* par) {
        // COALESCE is needed because comparing NULL with anything gives NULL, which CASE treats as
        // no difference: a missing name against "AG" would go uncounted. With BINARY, "GmbH" and
        // "GMBH" count as different even if the column ignores case.
        return std::string("COALESCE(") + par + "_D, '') <> COALESCE(" + par + "_R, '') COLLATE BINARY";
    };
    // Each row counts once, plus once more if its parties differ: three rows with one difference
    // give 3 + 1 = 4. SUM over no rows is NULL, so the outer COALESCE turns that into 0.
    const std::string sql = "SELECT COUNT(*) + COALESCE(SUM(CASE WHEN " + distinto("NIF_COM") + " OR " +
                            distinto("CLAVE") + " OR " + distinto("COD_PAIS") + " OR " + distinto("NOM") +
                            " THEN 1 ELSE 0 END), 0) AS N FROM RECTIFICACIONES WHERE NIF_DECL = ? AND "
                            "EJER_DECL = ? AND PERIODO_DECL = ?";
    // This query returns one row even when the declaration has no rectifications, so an empty
    // result can only mean that the read failed.
    if (!Global().gobjBDEscritura->booRecuperarDatosSQL(sql, parametros, filas) || filas.Count() == 0)
        throw plataforma::ErrorVB(plataforma::errMotorGeneral, "No se puede leer la base de datos");
    return static_cast<int64_t>(plataforma::Val(filas.Item(1).Como<plataforma::Coleccion>()->Item(1).CStr()));
}

// The rules of each selected row: an exercise and period the medium takes, something to
// present, and counts that the data file's records and the Internet document can hold.
// p_Mensaje gets the "CLS" number of each rule that fails, p_Limite the text of each count
// beyond its limit; p_lngRelaciones comes back with the row's operation and rectification records.
template <class FnMensaje, class FnLimite>
void ValidarFila(clsGestorValidar917& p_Validador, const plataforma::Coleccion& p_Fila,
                 const std::string& p_strTipo, const std::string& p_strIdioma, FnMensaje&& p_Mensaje,
                 FnLimite&& p_Limite, int64_t& p_lngRelaciones)
{
    const std::string nif = plataforma::Trim(p_Fila.Item("NIF").CStr());
    const std::string periodo = plataforma::Trim(p_Fila.Item("PER_COD").CStr());
    const auto ejercicio = static_cast<int32_t>(plataforma::Val(p_Fila.Item("EJERCICIO").CStr()));
    int16_t numero = 0;
    // The validator leaves the number of the broken rule in numero. Checking goes on afterwards,
    // so the user gets all the faults of a row at once.
    if (!p_Validador.booValidarEjercPeriodoTipoImpresion(ejercicio, periodo, p_strTipo, numero))
        p_Mensaje(numero);
    const auto operaciones = static_cast<int64_t>(plataforma::Val(p_Fila.Item("NUM_OPER").CStr()));
    const auto rectificaciones = static_cast<int64_t>(plataforma::Val(p_Fila.Item("NUM_RECT").CStr()));
    // One kind of record is enough: a declaration with rectifications and no operations passes.
    if (operaciones == 0 && rectificaciones == 0)
        p_Mensaje(29);
    // The database is asked only when the row declares rectifications. NUM_RECT itself cannot
    // serve as the count, since one rectification may make two records: 60,000 rectifications,
    // 45,000 of them with differing parties, make 105,000.
    const int64_t registros9 = rectificaciones == 0 ? 0 : lngRegistrosRectificacion(nif, ejercicio, periodo);
    // Handed back before the limits are tested, so the caller's total includes rows that exceed
    // their own limit.
    p_lngRelaciones = operaciones + registros9;
    const std::string quien = nif + " " + std::to_string(ejercicio) + " " + periodo;
    const int64_t maxOperaciones = lngMaximoCampo("1", "NUM_OPER_INTRA");
    if (operaciones > maxOperaciones)
        p_Limite(Limite(kLimiteOperaciones, p_strIdioma, quien, operaciones, maxOperaciones));
    const int64_t maxRectificaciones = lngMaximoCampo("1", "NUM_OPER_INTRA_REC");
    if (registros9 > maxRectificaciones)
        p_Limite(Limite(kLimiteRectificaciones, p_strIdioma, quien, registros9, maxRectificaciones));
    // Its declarant record, then one line per operation and rectification record.
    const int64_t lineas = 1 + operaciones + registros9;
    // Applies to the Internet medium alone. With no rectifications, 32,766 operations make 32,767
    // lines and pass; one more operation is refused.
    if (p_strTipo == "I" && lineas > kMaxLineasDeclaracionInternet)
        p_Limite(Limite(kLimiteLineasInternet, p_strIdioma, quien, lineas, kMaxLineasDeclaracionInternet));
}

} // namespace

// p_booPantalla tells what p_Datos is: false for a list of selection rows, true for the instances
// of one declaration window. The second case needs no check of common fields or of totals over
// several rows.
bool ClsPresentacion::booValidarSeleccion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                          plataforma::Coleccion& p_colErrores, bool p_booPantalla)
{
    if (!p_booPantalla)
        return booValidarSeleccion(p_Datos, p_strTipo, p_colErrores);
    bool fallo = false;
    const bool ok = plataforma::Atrapar("Validar Seleccion", [&] {
        const auto fila = FilaDeModelo(p_Datos);
        clsGestorValidar917 validador;
        // Adding a text and noting the failure go together, so the result does not depend on what
        // p_colErrores already held when it came in.
        auto texto = [&](const std::string& t) {
            p_colErrores.Add(plataforma::Variant(t));
            fallo = true;
        };
        int64_t relaciones = 0;
        ValidarFila(
            validador, *fila, p_strTipo, strIdioma,
            [&](long numero) { texto(strObtenerMensaje("CLS", numero, strIdioma)); }, texto, relaciones);
    });
    // False both when a rule fails and when the check itself broke off; in the second case
    // p_colErrores may have gained no text.
    return ok && !fallo;
}

// For one declaration open in its window: builds a manager of its own, turns the instances into a
// one-row selection and closes the manager at the end.
bool ClsPresentacion::booRealizarPresentacion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                              bool& p_booRefresh)
{
    booKeltoNetMostrado = false;
    p_booRefresh = false;
    entrega::clsGesPresentacion gestor;
    ConfigurarGestorPresentacion(gestor, strIdioma);
    // Has to follow ConfigurarGestorPresentacion, which sets the caption of the selection list.
    gestor.strCaption("");
    // An optional hook, called once the defaults are set so that it can override them, and before
    // the configuration is loaded.
    if (PrepararGestor)
        PrepararGestor(gestor);
    // Its answer is not examined: the run needs the print options and the launch only.
    gestor.booCargarConfiguracion(plataforma::UnirRuta(strCarpetaAplicacion, "TR917_BDL.mdb"));
    plataforma::Coleccion filas;
    // FilaDeModelo may throw, so the conversion has a wrapper of its own. When it fails the run is
    // skipped, but the manager is still closed below.
    const bool convertido =
        plataforma::Atrapar(kTituloRealizar, [&] { filas.Add(plataforma::Variant(FilaDeModelo(p_Datos))); });
    VistaImpresionGestor vista(gestor);
    const bool ok = convertido && booRealizarPresentacion(filas, p_strTipo, p_booRefresh, gestor, vista);
    // The connection is shown only after an Internet run that succeeded in full, marking included.
    // Pending events are processed before and after it so that the windows can catch up.
    if (ok && p_strTipo == "I") {
        QCoreApplication::processEvents();
        booKeltoNetMostrado = gestor.booMostrarConexionKeltoNet();
        QCoreApplication::processEvents();
    }
    // Reached after failure as well as success, because the conversion and the run report failure
    // through their results.
    gestor.Cerrar();
    return ok;
}

// For a list of rows: checks what the rows must share, then each row by itself, then the totals of
// the whole file.
bool ClsPresentacion::booValidarSeleccion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                          plataforma::Coleccion& p_colErrores)
{
    bool fallo = false;
    const bool ok = plataforma::Atrapar("Validar Seleccion", [&] {
        auto texto = [&](const std::string& t) {
            p_colErrores.Add(plataforma::Variant(t));
            fallo = true;
        };
        auto mensaje = [&](const char* grupo, long numero) {
            texto(strObtenerMensaje(grupo, numero, strIdioma));
        };
        // Only these two media require one exercise and one period for the whole selection; other
        // values of p_strTipo skip the check.
        if (p_strTipo == "P" || p_strTipo == "I") {
            entrega::clsGesPresentacion comun;
            // The manager is a temporary one, made just for its comparison of a field across rows.
            if (!comun.booComprobarCampoComun("EJERCICIO", p_Datos))
                mensaje("VAL", 9);
            if (!comun.booComprobarCampoComun("PER_COD", p_Datos))
                mensaje("VAL", 9);
        }
        clsGestorValidar917 validador;
        int64_t relaciones = 0;
        for (const plataforma::Variant& v : p_Datos) {
            const auto fila = v.Como<plataforma::Coleccion>();
            // An item that is not a row ends the whole validation with an error; the texts
            // gathered up to then stay in p_colErrores.
            if (!fila)
                throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden);
            int64_t propias = 0;
            ValidarFila(
                validador, *fila, p_strTipo, strIdioma, [&](long numero) { mensaje("CLS", numero); }, texto,
                propias);
            // Kept apart from the row's own figure because the file's header limit applies to the
            // sum.
            relaciones += propias;
        }
        // With no rows the loop above does nothing, so an empty selection has to be refused
        // explicitly.
        if (p_Datos.Count() == 0)
            mensaje("VAL", 10);
        // Exactly 25 declarations still pass; the 26th brings the message, and only for the
        // Internet medium.
        if (p_strTipo == "I" && p_Datos.Count() > 25)
            mensaje("VAL", 11);
        // This limit and the next come from record "0", which totals the whole file; those in
        // ValidarFila come from record "1", which totals one declaration.
        const int64_t maxDeclaraciones = lngMaximoCampo("0", "TOT_DECLARANTES");
        if (p_Datos.Count() > maxDeclaraciones)
            texto(Limite(kLimiteDeclaraciones, strIdioma, "", p_Datos.Count(), maxDeclaraciones));
        const int64_t maxRelaciones = lngMaximoCampo("0", "TOT_RELACIONES");
        // Rows that each stay within their own limit can still exceed this one together.
        if (relaciones > maxRelaciones)
            texto(Limite(kLimiteRelaciones, strIdioma, "", relaciones, maxRelaciones));
    });
    return ok && !fallo;
}

// For a selection made in the manager's own list: the caller keeps the manager, so it is not
// closed here.
bool ClsPresentacion::booRealizarPresentacion(plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                                              bool& p_booRefresh, entrega::clsGesPresentacion& p_Presentacion)
{
    VistaImpresionGestor vista(p_Presentacion);
    const bool ok = booRealizarPresentacion(p_Datos, p_strTipo, p_booRefresh, p_Presentacion, vista);
    // Done whatever the outcome, so that the user can go on with the list after a cancelled or
    // failed run.
    p_Presentacion.booActivarFormularioSeleccion();
    return ok;
}

std::string
ClsPresentacion::strObtenerNombreFicheroInternet(const plataforma::Coleccion& p_Datos,
                                                 const entrega::clsGesPresentacion& p_Presentacion) const
{
    // Any error gives the empty string, so a name that cannot be formed leaves the proposal blank
    // and the options window still opens.
    return plataforma::Atrapar("Nombre de Fichero Internet", std::string(), [&] {
        if (p_Datos.Count() == 0)
            return std::string();
        // The first row speaks for all of them, which holds when the selection has passed the
        // check of a common exercise and period.
        const auto primera = p_Datos.Item(1).Como<plataforma::Coleccion>();
        const long ejercicio = primera->Item("EJERCICIO").CLng();
        const std::string periodo = plataforma::Trim(primera->Item("PER_COD").CStr());
        // Up to two digits, then the periodicity letter.
        if (periodo.empty() || periodo.size() > 3)
            return std::string();
        // The last character is the letter and the rest the number: "1T" gives "T" and 1, "12M"
        // gives "M" and 12, and a lone "A" gives "A" and 0.
        const std::string digitos = periodo.substr(0, periodo.size() - 1);
        if (!digitos.empty() && !plataforma::SoloDigitos(digitos))
            return std::string();
        if (ejercicio < 0)
            return std::string();
        // The declarant's number is passed only when a single declaration is presented; with
        // several it is left empty.
        const std::string nif =
            p_Datos.Count() == 1 ? plataforma::Trim(primera->Item("NIF").CStr()) : std::string();
        return p_Presentacion.strNombreFicheroInternet(
            static_cast<int16_t>(ejercicio), periodo.substr(periodo.size() - 1),
            static_cast<int16_t>(digitos.empty() ? 0 : std::stoi(digitos)),
            static_cast<int32_t>(p_Datos.Count()), nif, "917",
            plataforma::UnirRuta(VarGlobal::strCarpetaDatos(), "Internet"));
    });
}

// Returns nothing: it throws at the first declaration that is missing, naming it, and otherwise
// simply ends.
void ClsPresentacion::booComprobarExistencia(const plataforma::Coleccion& p_Datos) const
{
    for (const plataforma::Variant& v : p_Datos) {
        const auto fila = v.Como<plataforma::Coleccion>();
        plataforma::Coleccion parametros, filas;
        const std::string nif = plataforma::Trim(fila->Item("NIF").CStr());
        const std::string periodo = plataforma::Trim(fila->Item("PER_COD").CStr());
        const long ejercicio = static_cast<long>(plataforma::Val(fila->Item("EJERCICIO").CStr()));
        parametros.Add(plataforma::Variant(nif));
        parametros.Add(plataforma::Variant(ejercicio));
        parametros.Add(plataforma::Variant(periodo));
        // A false result means the query could not be run, which is a different error from a query
        // that ran and found no row.
        if (!Global().gobjBDEscritura->booRecuperarDatosSQL(
                "SELECT NIF FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?", parametros,
                filas))
            throw plataforma::ErrorVB(plataforma::errMotorGeneral, "No se puede leer la base de datos");
        if (filas.Count() == 0)
            throw plataforma::ErrorVB(
                plataforma::errSubindice,
                (strIdioma == "E"
                     ? "Aitorpena ez dago datu-basean (beste erabiltzaile batek ezabatu du?): "
                     : "La declaración ya no está en la base de datos (¿la ha borrado otro usuario?): ") +
                    nif + " " + std::to_string(ejercicio) + " " + periodo);
    }
}

bool ClsPresentacion::booMarcarPresentadas(const plataforma::Coleccion& p_Datos, const std::string& p_strTipo)
{
    // The clock is read once, so all the declarations of one run carry the same date and time.
    const plataforma::Fecha ahora = plataforma::Reloj::Ahora();
    char fecha[16], hora[16];
    // Padded with zeros to a fixed width, such as "05/03/2004" and "09:07:02". Sixteen characters
    // hold either with its terminator.
    std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", ahora.dia(), ahora.mes(), ahora.anio());
    std::snprintf(hora, sizeof hora, "%02d:%02d:%02d", ahora.hora(), ahora.minuto(), ahora.segundo());
    plataforma::Coleccion sentencias, valores;
    for (const plataforma::Variant& v : p_Datos) {
        const auto fila = v.Como<plataforma::Coleccion>();
        // A new list for each row: valores keeps the pointer, so reusing one list would give every
        // statement the values of the last row.
        auto parametros = plataforma::NuevaColeccion();
        // The order must follow the question marks of the UPDATE: the three values to set, then
        // the three that find the row.
        parametros->Add(plataforma::Variant(std::string(fecha)));
        parametros->Add(plataforma::Variant(std::string(hora)));
        parametros->Add(plataforma::Variant(p_strTipo));
        parametros->Add(plataforma::Variant(plataforma::Trim(fila->Item("NIF").CStr())));
        parametros->Add(plataforma::Variant(fila->Item("EJERCICIO").CLng()));
        parametros->Add(plataforma::Variant(plataforma::Trim(fila->Item("PER_COD").CStr())));
        sentencias.Add(plataforma::Variant("UPDATE DECLARACIONES SET FECHA = ?, HORA = ?, DESTINO = ? WHERE "
                                           "NIF = ? AND EJERCICIO = ? AND PERIODO = ?"));
        valores.Add(plataforma::Variant(parametros));
    }
    // The two lists are parallel, the n-th set of values belonging to the n-th statement, and go
    // to the database in a single call so that the marking is handled as one transaction.
    return Global().gobjBDEscritura->booEjecutarTransaccion(sentencias, valores, true, false);
}

// Gives a manager the settings this program needs. The working folder and the configuration file
// are read from VarGlobal here, so they must be settled before the call.
void ConfigurarGestorPresentacion(entrega::clsGesPresentacion& p_Gestor, const std::string& p_strIdioma)
{
    const auto& g = VarGlobal::Global();
    p_Gestor.strIdioma(p_strIdioma);
    // A default for the selection list; a caller without a list may replace it afterwards, as the
    // single-declaration run does.
    p_Gestor.strCaption(p_strIdioma == "E" ? "Aitorpenak hautatu" : "Selección de Declaraciones");
    p_Gestor.strBD(plataforma::UnirRuta(g.gstrCarpetaTrabajo, "TR917_BDE.mdb"));
    p_Gestor.strConsulta("LST06");
    p_Gestor.strFicConfiguracion(VarGlobal::strFicheroIni());
    p_Gestor.booExclusivo(false);
    p_Gestor.booHabilitarInternet(true);
    p_Gestor.booHabilitarFormaPago(false);
}

} // namespace principal
