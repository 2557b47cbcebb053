// The presentation manager. The print module is judged by what it leaves behind: its exit
// status and its error file; a run whose outcome cannot be read counts as failed, so nothing
// is marked presented on a guess.
#include "dll/gestor_presentaciones/clsGesPresentacion.h"

#include "dll/gestor_de_ficheros/clsProcesadorFicheros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Proceso.h"
#include "plataforma/Texto.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace entrega
{

namespace
{

// Prepares a print run, starts the print module and decides from what it leaves whether the run
// worked. booEjecutarModuloImpresion deletes the old error file, launches through
// booLlamarModuloImpresion, looks at m_booModuloIniciado, which that call sets, and then has
// ExaminarFicheroErrores classify the new error file. It only passes on the path of the parameter
// file, so that file has to be written beforehand, as booEscribirParametros does. Run messages
// take their language from m_strIdioma through Texto. The name for the Internet file is worked out
// separately and touches none of this state.
constexpr const char* kTituloLanzar = "booLanzarProceso";
constexpr const char* kTituloErrorGrave = " Hay Error Grave";
constexpr const char* kTituloMostrar = "Mostrar Fichero";

// The whole file as UTF-8 text, or nothing when it cannot be read.
std::optional<std::string> LeerAnsi(const std::string& p_strFichero)
{
    // Binary mode keeps the bytes as they are on disk, line ends included, until the conversion to
    // UTF-8.
    std::ifstream entrada(p_strFichero, std::ios::binary);
    if (!entrada)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    if (entrada.bad())
        return std::nullopt;
    return plataforma::AnsiAUtf8(bytes.str());
}

} // namespace

clsGesPresentacion::clsGesPresentacion() = default;

std::string clsGesPresentacion::Texto(const std::string& p_strCastellano,
                                      const std::string& p_strEuskera) const
{
    // Only "E", in either case and with blanks around it, selects the Basque text; an empty or
    // unknown language falls back to Spanish.
    return plataforma::UCase(plataforma::Trim(m_strIdioma)) == "E" ? p_strEuskera : p_strCastellano;
}

void clsGesPresentacion::Avisar(const std::string& p_strTexto) const
{
    plataforma::MsgBox(p_strTexto, plataforma::vbOKOnly | plataforma::vbInformation, kTituloLanzar);
}

void clsGesPresentacion::Cerrar()
{
    if (m_booCerrado)
        return;
    // The flag goes up before the tree is reset, so a call that arrives during the reset returns
    // at once.
    m_booCerrado = true;
    m_objArbolErrores.Inicializar();
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const plataforma::Coleccion& p_colDeclaraciones)
{
    return plataforma::Atrapar("", [&] {
        // The first row's trimmed value becomes the reference for the others. An optional is used
        // so that an empty first value still counts as one: "" followed by "A" differs. With no
        // rows, or just one, the answer is true.
        std::optional<std::string> primero;
        for (const plataforma::Variant& fila : p_colDeclaraciones) {
            const auto campos = fila.Como<plataforma::Coleccion>();
            // Each row must itself be a collection of fields; another kind of value raises a type
            // mismatch.
            if (!campos)
                throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden);
            const std::string valor = plataforma::Trim(campos->Item(p_strCampo).CStr());
            if (!primero)
                primero = valor;
            else if (!plataforma::IgualesSinCaso(*primero, valor))
                return false;
        }
        return true;
    });
}

bool clsGesPresentacion::booEscribirParametros(const std::string& p_strFichero, const ParametrosImpresion& p)
{
    // A vector of pairs, unlike a map, keeps the keys in the order they are written here.
    const std::vector<std::pair<std::string, std::string>> claves = {
        {"CopiasInteresado", std::to_string(p.lngCopiasInteresado)},
        {"COPIASADMINISTRACION", std::to_string(p.lngCopiasAdministracion)},
        {"IMPRESORA", p.strImpresora},
        {"IDIOMA", p.strIdioma},
        {"FICHERODATOS", p.strFicheroDatos},
        {"FICHEROERRORES", p.strFicheroErrores},
        {"FICHEROINTERNET", p.strFicheroInternet},
        {"FormatoDatos", ""},
        {"KTB", "S"},
        {"OrigenGrabación", "1"},
    };
    // Stops at the first key that can't be written. Keys already written stay in the file, so
    // after false it may be incomplete.
    for (const auto& [clave, valor] : claves) {
        if (!plataforma::WritePrivateProfileString("Parametros", clave, valor, p_strFichero)) {
            Avisar(Texto("No se puede escribir el fichero de parámetros: ",
                         "Ezin da parametroen fitxategia idatzi: ") +
                   p_strFichero);
            return false;
        }
    }
    return true;
}

bool clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strPrograma,
                                                  const std::vector<std::string>& p_argumentos)
{
    // Cleared before anything else so that an earlier launch can't answer for this one. A blank
    // program name returns true with the flag still false, so callers that need to know whether
    // something ran must look at the flag, as booEjecutarModuloImpresion does.
    m_booModuloIniciado = false;
    if (plataforma::Trim(p_strPrograma).empty())
        return true;
    const plataforma::ResultadoProceso r = plataforma::EjecutarYEsperar(p_strPrograma, p_argumentos);
    m_booModuloIniciado = r.iniciado;
    if (!r.iniciado) {
        Avisar(Texto("No se ha podido iniciar el módulo de impresión: ",
                     "Ezin izan da inprimatze-modulua abiarazi: ") +
               p_strPrograma);
        return false;
    }
    // A negative status is told as an interruption, without its number; a positive one, such as 3,
    // is told with its value. Both give false, yet m_booModuloIniciado stays true, so the error
    // file is still examined.
    if (r.codigoSalida < 0) {
        Avisar(Texto("El módulo de impresión se ha interrumpido antes de terminar.",
                     "Inprimatze-modulua amaitu aurretik eten da."));
        return false;
    }
    if (r.codigoSalida != 0) {
        Avisar(Texto("El módulo de impresión ha terminado con el código de salida ",
                     "Inprimatze-moduluak irteera-kode honekin amaitu du: ") +
               std::to_string(r.codigoSalida) + ".");
        return false;
    }
    return true;
}

clsGesPresentacion::EstadoErrores
clsGesPresentacion::ExaminarFicheroErrores(const std::string& p_strFicheroErrores,
                                           const std::string& p_strFicheroFormatos) const
{
    return plataforma::Atrapar(kTituloErrorGrave, EstadoErrores::Ilegible, [&] {
        // With an error code, is_regular_file doesn't throw on a file system error; a missing path
        // or a folder counts as Ausente.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p_strFicheroErrores, ec))
            return EstadoErrores::Ausente;
        const std::optional<std::string> texto = LeerAnsi(p_strFicheroErrores);
        if (!texto)
            return EstadoErrores::Ilegible;
        // The formats are loaded into a fresh processor on each call, and only once the text has
        // been read. A definitions file that fails to load gives SinFormato, not a verdict on the
        // entries.
        tramas::clsProcesadorFicheros procesador;
        if (!procesador.booFormatos_Cargar(p_strFicheroFormatos))
            return EstadoErrores::SinFormato;
        // Separates a file holding only blank lines, Vacio, from one with entries and no serious
        // one, Limpio.
        bool hayEntradas = false;
        for (const std::string& linea : plataforma::PartirLineas(*texto)) {
            if (plataforma::Trim(linea).empty())
                continue;
            hayEntradas = true;
            // One entry whose trimmed TIPO_ERROR is exactly "GRV" settles the result, and later
            // lines aren't read. The comparison minds case.
            if (plataforma::Trim(procesador.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "")) == "GRV")
                return EstadoErrores::Grave;
        }
        return hayEntradas ? EstadoErrores::Limpio : EstadoErrores::Vacio;
    });
}

bool clsGesPresentacion::booEjecutarModuloImpresion(const std::string& p_strPrograma,
                                                    const std::string& p_strFicheroParametros,
                                                    const std::string& p_strFicheroErrores,
                                                    const std::string& p_strFicheroFormatos)
{
    // An error file left from an earlier run must not speak for this one.
    std::error_code ec;
    // The error code keeps remove from throwing; having no old file to delete is the normal case.
    std::filesystem::remove(p_strFicheroErrores, ec);
    const bool salidaCorrecta = booLlamarModuloImpresion(p_strPrograma, {p_strFicheroParametros});
    // Nothing ran, so there is no error file to judge.
    if (!m_booModuloIniciado)
        return false;
    const EstadoErrores estado = ExaminarFicheroErrores(p_strFicheroErrores, p_strFicheroFormatos);
    switch (estado) {
    // A serious entry outweighs the exit status: even after status 0 the file is shown and the run
    // fails.
    case EstadoErrores::Grave:
        booMostrarFichero(p_strFicheroErrores);
        return false;
    case EstadoErrores::Limpio:
        // Entries without a serious one aren't enough on their own; a non-zero exit status still
        // makes the run fail.
        return salidaCorrecta;
    case EstadoErrores::Ausente:
        // Warns only after status 0. With any other status booLlamarModuloImpresion has already
        // told the user, and a second box would only repeat the failure.
        if (salidaCorrecta)
            Avisar(Texto("El módulo de impresión no ha dejado su fichero de errores: ",
                         "Inprimatze-moduluak ez du bere errore-fitxategia utzi: ") +
                   p_strFicheroErrores);
        return false;
    case EstadoErrores::Vacio:
        if (salidaCorrecta)
            Avisar(Texto("El fichero de errores del módulo de impresión está vacío: ",
                         "Inprimatze-moduluaren errore-fitxategia hutsik dago: ") +
                   p_strFicheroErrores);
        return false;
    case EstadoErrores::Ilegible:
    case EstadoErrores::SinFormato:
        // Told whatever the exit status was, so a run that also ended with a bad status shows two
        // messages.
        Avisar(Texto("No se puede leer el fichero de errores del módulo de impresión: ",
                     "Ezin da inprimatze-moduluaren errore-fitxategia irakurri: ") +
               p_strFicheroErrores);
        return false;
    }
    return false;
}

std::string
clsGesPresentacion::strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                             int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                             const std::string& p_strNif, const std::string& p_strModelo,
                                             const std::string& p_strRuta) const
{
    return plataforma::Callar(std::string(), [&] {
        std::string periodicidad = plataforma::UCase(plataforma::Trim(p_strPeriodicidad));
        int ejercicio = p_intEjercicio;
        // The name has four digits for the year, so values outside 0 to 9999 are replaced by the
        // current year: 12000 is told and dropped, while 24 is kept and written as "0024".
        if (ejercicio < 0 || ejercicio > 9999) {
            const int actual = plataforma::Reloj::Hoy().anio();
            plataforma::MsgBox("Ejercicio incorrecto '" + std::to_string(ejercicio) + "' se asume '" +
                               std::to_string(actual) + "'");
            ejercicio = actual;
        }
        const bool individual = p_lngNumDeclaraciones == 1;
        const std::string extension = "." + plataforma::UCase(plataforma::Trim(p_strModelo));
        if (periodicidad != "M" && periodicidad != "T" && periodicidad != "S" && periodicidad != "A") {
            plataforma::MsgBox("Periodicidad para el nombre del fichero de internet incorrecta: '" +
                               periodicidad + "'");
            // "X" marks an unknown periodicity in the name, and the period is then checked only
            // against 0 to 12.
            periodicidad = "X";
        }
        int periodo = p_intNumeroPeriodo;
        // Checks run from the general to the particular: outside 0 to 12 becomes 0 with a message,
        // and a yearly form takes 0 silently whatever was passed.
        if (periodo < 0 || periodo > 12) {
            plataforma::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) + "' se asume 0");
            periodo = 0;
        } else if (periodicidad == "A") {
            periodo = 0;
        } else if (periodicidad != "X") {
            // Monthly allows 12 periods, quarterly 4 and half-yearly 2. Period 5 with "T" passes
            // the general check but fails here and becomes 0, and so does period 0, with a
            // message.
            const int maximo = periodicidad == "M" ? 12 : periodicidad == "T" ? 4 : 2;
            if (periodo < 1 || periodo > maximo) {
                plataforma::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) + "' " +
                                   "para una periodicidad '" + periodicidad + "'.(Se asume 0).");
                periodo = 0;
            }
        }
        // The stem is 8 characters, four for the year, one for the periodicity, two for the period
        // and one for "i" or "c", so it fits with its terminator. Year 2024, "T", period 3 and
        // several declarations give "2024T03c".
        char raiz[16];
        std::snprintf(raiz, sizeof raiz, "%04d%s%02d%s", ejercicio, periodicidad.c_str(), periodo,
                      individual ? "i" : "c");
        // A single declaration is named by the first 8 characters of the tax id. Whether the file
        // exists isn't checked, so the same data gives the same path again.
        if (individual)
            return plataforma::UnirRuta(
                p_strRuta,
                raiz + plataforma::Left(plataforma::UCase(plataforma::Trim(p_strNif)), 8) + extension);
        // Tries E000001 to E004999 and returns the first path with no file. Nothing is created
        // here, so the same path comes back until a file is written there.
        for (int c = 1; c < 5000; ++c) {
            char contador[16];
            std::snprintf(contador, sizeof contador, "E%06d", c);
            const std::string ruta =
                plataforma::UnirRuta(p_strRuta, raiz + std::string(contador) + extension);
            if (!plataforma::ExisteFichero(ruta))
                return ruta;
        }
        // Every counter taken: no name rather than one that would overwrite a file.
        return std::string();
    });
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero)
{
    plataforma::Atrapar(kTituloMostrar, [&] {
        // A file that cannot be read shows an empty window.
        const std::vector<std::string> lineas = plataforma::PartirLineas(LeerAnsi(p_strFichero).value_or(""));
        // A view set by the caller gets the lines untouched; the message box gets them joined,
        // with trailing blanks removed.
        if (m_VistaFichero) {
            m_VistaFichero(p_strFichero, lineas);
            return;
        }
        std::string texto;
        // The line break is added only once there is text, so blank lines at the start of the file
        // disappear while later ones stay.
        for (const std::string& l : lineas)
            texto += (texto.empty() ? "" : "\n") + plataforma::RTrim(l);
        plataforma::MsgBox(texto, plataforma::vbOKOnly, {});
    });
}

} // namespace entrega
