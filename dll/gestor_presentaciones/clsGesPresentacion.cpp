// The presentation manager. The print module is judged by what it leaves behind: its exit
// status and its error file; a run whose outcome cannot be read counts as failed, so nothing
// is marked presented on a guess.
#include "dll/gestor_presentaciones/clsGesPresentacion.h"

#include "dll/gestor_de_ficheros/clsProcesadorFicheros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Proceso.h"
#include "plataforma/Texto.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace entrega
{

namespace
{

constexpr const char* kTituloLanzar = "booLanzarProceso";
constexpr const char* kTituloErrorGrave = " Hay Error Grave";
constexpr const char* kTituloMostrar = "Mostrar Fichero";

// The whole file as UTF-8 text, or nothing when it cannot be read.
std::optional<std::string> LeerAnsi(const std::string& p_strFichero)
{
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
    m_booCerrado = true;
    m_objArbolErrores.Inicializar();
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const plataforma::Coleccion& p_colDeclaraciones)
{
    return plataforma::Atrapar("", [&] {
        std::optional<std::string> primero;
        for (const plataforma::Variant& fila : p_colDeclaraciones) {
            const auto campos = fila.Como<plataforma::Coleccion>();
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
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p_strFicheroErrores, ec))
            return EstadoErrores::Ausente;
        const std::optional<std::string> texto = LeerAnsi(p_strFicheroErrores);
        if (!texto)
            return EstadoErrores::Ilegible;
        tramas::clsProcesadorFicheros procesador;
        if (!procesador.booFormatos_Cargar(p_strFicheroFormatos))
            return EstadoErrores::SinFormato;
        bool hayEntradas = false;
        for (const std::string& linea : plataforma::PartirLineas(*texto)) {
            if (plataforma::Trim(linea).empty())
                continue;
            hayEntradas = true;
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
    std::filesystem::remove(p_strFicheroErrores, ec);
    const bool salidaCorrecta = booLlamarModuloImpresion(p_strPrograma, {p_strFicheroParametros});
    if (!m_booModuloIniciado)
        return false;
    const EstadoErrores estado = ExaminarFicheroErrores(p_strFicheroErrores, p_strFicheroFormatos);
    switch (estado) {
    case EstadoErrores::Grave:
        booMostrarFichero(p_strFicheroErrores);
        return false;
    case EstadoErrores::Limpio:
        return salidaCorrecta;
    case EstadoErrores::Ausente:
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
        Avisar(Texto("No se puede leer el fichero de errores del módulo de impresión: ",
                     "Ezin da inprimatze-moduluaren errore-fitxategia irakurri: ") +
               p_strFicheroErrores);
        return false;
    }
    return false;
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero)
{
    plataforma::Atrapar(kTituloMostrar, [&] {
        // A file that cannot be read shows an empty window.
        const std::vector<std::string> lineas = plataforma::PartirLineas(LeerAnsi(p_strFichero).value_or(""));
        if (m_VistaFichero) {
            m_VistaFichero(p_strFichero, lineas);
            return;
        }
        std::string texto;
        for (const std::string& l : lineas)
            texto += (texto.empty() ? "" : "\n") + plataforma::RTrim(l);
        plataforma::MsgBox(texto, plataforma::vbOKOnly, {});
    });
}

} // namespace entrega
