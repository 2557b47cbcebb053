// The print module's driver and its data-file loop.
#include "print_module/clsMain.h"

#include "dll/tramas/ModComun.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/gui/TraductorDialogos.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/LecturaAdelantada.h"
#include "print_module/clsCopiaAparte.h"
#include "print_module/clsGrupoOperadores.h"
#include "print_module/clsPresentacion.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

// As many declarations as record "0" counts in TOT_DECLARANTES and the error file numbers in
// CORRELATIVO: five digits.
constexpr int32_t kMaxDeclaraciones = 99'999;

clsMain::clsMain(std::shared_ptr<iSalidasPresentacion> p_objSalidas, std::string p_strCarpetaPrograma)
    : m_objSalidas(std::move(p_objSalidas)),
      m_strCarpetaPrograma(p_strCarpetaPrograma.empty() ? strCarpetaEjecutable()
                                                        : std::move(p_strCarpetaPrograma))
{
    objGestorErrores.strCodigoErroresEjecucion("090");
    if (VersionRevision() > 0) {
        objProcesadorImpresion.strBorradorWMF(strRuta("_WMF/KW917BOR.BMP"));
    }
}

std::string clsMain::strCarpetaEjecutable()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string clsMain::strRuta(const std::string& p_strSufijo) const
{
    return plataforma::UnirRuta(m_strCarpetaPrograma, p_strSufijo);
}

void clsMain::GrabarFalloGrave(const std::string& p_strDescripcion)
{
    if (m_booFicheroErroresConocido) {
        const std::string texto = Trim(objGestorMensajes.strMensaje("090", "GRV", "C"));
        objGestorErrores.booGrabarErrorEjGrave(
            (texto.empty() ? std::string() : texto + " ") + p_strDescripcion, "");
    }
}

bool clsMain::booRealizarDeclaraciones(marcha::clsGestorProgreso& p_GestorProgreso,
                                       const std::string& p_strLinea)
{
    bool correcto = true;
    if (!booCargarDefiniciones(p_strLinea)) {
        plataforma::MsgBox("Error en la inicialización de objetos", plataforma::vbExclamation,
                           "Inicializar Objetos");
        GrabarFalloGrave("Error en la inicialización de objetos: " + m_strPaso);
        return false;
    }
    if (!booAceptado) {
        // The user cancelled the parameter dialog: nothing is read or written, and the run did
        // not produce its output.
        GrabarFalloGrave("Parámetros cancelados por el usuario.");
        return false;
    }
    const bool ok = plataforma::Atrapar("Realizar Declaraciones", [&] {
        const std::string datos = strCarpetaDatos();
        std::vector<std::string> sinCopia;
        const auto copiar = [&](const std::string& p_strOrigen, const char* p_strNombre) {
            std::error_code ec;
            const std::string copia = plataforma::UnirRuta(datos, p_strNombre);
            if (std::filesystem::is_regular_file(p_strOrigen, ec) &&
                !booCopiarFicheroSimple(p_strOrigen, copia)) {
                sinCopia.push_back(copia);
            }
        };
        // A copy that could not be made whole (a full data folder) is said in the error file;
        // the run's result stands.
        const auto avisar = [&] {
            const std::string idioma = objGestorParametros.strParametro("IDIOMA");
            for (const std::string& copia : sinCopia) {
                Coleccion entrada;
                objGestorErrores.booActualizarColeccionErrores(
                    0, "892", "AVI", Trim(objGestorMensajes.strMensaje("892", "AVI", idioma)) + " " + copia,
                    "", entrada);
                if (entrada.Count() > 0) {
                    if (auto e = entrada.Item(1).Como<Coleccion>()) {
                        objGestorErrores.booGrabarError(*e);
                    }
                }
            }
            sinCopia.clear();
        };
        copiar(objGestorParametros.strFicheroParametros(), "KTBPAR.TXT");
        // The data file's copy is made beside the reading of the records, which never reads it.
        const std::string copiaDatos = plataforma::UnirRuta(datos, "KTBDAT.TXT");
        clsCopiaAparte copiaAparte(objGestorParametros.strParametro("F_DATOS"), copiaDatos);
        correcto = booProcesarFicheroDatos(p_GestorProgreso);
        // A file refused for a line far too long is not copied: it may be of any size.
        if (!copiaAparte.booTerminar(!m_booLineaLarga)) {
            sinCopia.push_back(copiaDatos);
        }
        avisar();
        copiar(objGestorParametros.strParametro("F_ERRORES"), "KTBERR.TXT");
        avisar();
    });
    return ok && correcto;
}

namespace
{
namespace fs = std::filesystem;

// A path as the system will find it: absolute, its existing folders resolved.
fs::path Resuelta(const std::string& p_strRuta)
{
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(plataforma::ResolverRuta(p_strRuta), ec), ec);
    return ec ? fs::path(p_strRuta).lexically_normal() : r;
}

// What tells whether two names lead to one file, found once for each name: the file's identity
// when it exists, the resolved name when it is still to be made.
struct IdentidadFichero {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    fs::path resuelta;

    explicit IdentidadFichero(const std::string& p_strRuta) : resuelta(Resuelta(p_strRuta))
    {
        struct stat info {
        };
        existe = ::stat(plataforma::ResolverRuta(p_strRuta).c_str(), &info) == 0;
        dispositivo = info.st_dev;
        nodo = info.st_ino;
    }
    bool booMismoFichero(const IdentidadFichero& p_otro) const
    {
        return existe && p_otro.existe ? dispositivo == p_otro.dispositivo && nodo == p_otro.nodo
                                       : resuelta == p_otro.resuelta;
    }
};

// A diskette file of the edition in its destination folder: "CE" and the exercise, and its parts.
bool booNombreDeDisco(const std::string& p_strNombre)
{
    const std::string n = UCase(p_strNombre);
    if (n.size() != 6 && n.size() != 10) {
        return false;
    }
    const auto digitos = [&](size_t desde, size_t cuantos) {
        return std::all_of(n.begin() + static_cast<long>(desde),
                           n.begin() + static_cast<long>(desde + cuantos),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return n.compare(0, 2, "CE") == 0 && digitos(2, 4) && (n.size() == 6 || (n[6] == '.' && digitos(7, 3)));
}

// The main program's databases, their lock and journal files, its settings, its users' slots;
// the name and the folders resolved.
bool booFicheroDelPrograma(const fs::path& ruta, const std::vector<fs::path>& p_colCarpetas)
{
    const std::string nombre = UCase(ruta.filename().string());
    const auto acaba = [&](const std::string& fin) {
        return nombre.size() >= fin.size() &&
               nombre.compare(nombre.size() - fin.size(), fin.size(), fin) == 0;
    };
    for (const fs::path& c : p_colCarpetas) {
        if (ruta.parent_path() == c &&
            (acaba(".MDB") || acaba(".LDB") || acaba(".INI") || acaba("-JOURNAL") || nombre == "_USUARIOS")) {
            return true;
        }
        if (UCase(ruta.parent_path().filename().string()) == "_USUARIOS" &&
            ruta.parent_path().parent_path() == c) {
            return true;
        }
    }
    return false;
}
} // namespace

std::string clsMain::strMotivoNombresRepetidos(bool& p_booFicheroErrores)
{
    p_booFicheroErrores = false;
    struct Nombre {
        std::string papel, ruta;
        bool salida;
    };
    std::vector<Nombre> nombres;
    const auto anadir = [&](const std::string& papel, const std::string& ruta, bool salida) {
        if (!Trim(ruta).empty()) {
            nombres.push_back({papel, Trim(ruta), salida});
        }
    };
    anadir("el fichero de parámetros", objGestorParametros.strFicheroParametros(), false);
    anadir("el fichero de datos", objGestorParametros.strParametro("F_DATOS"), false);
    anadir("el fichero de errores", objGestorParametros.strParametro("F_ERRORES"), true);
    anadir("el fichero de Internet", objGestorParametros.strParametro("F_INTERNET"), true);
    const std::string impresora = Trim(objGestorParametros.strParametroDado("IMPRESORA"));
    if (plataforma::booEsDispositivoPdf(impresora)) {
        anadir("el ejemplar impreso", impresora, true);
    }
    const std::string datos = strCarpetaDatos();
    for (const char* copia : {"KTBPAR.TXT", "KTBDAT.TXT", "KTBERR.TXT", "KTBNET.TXT"}) {
        anadir(std::string("la copia ") + copia, plataforma::UnirRuta(datos, copia), true);
    }
    // The diskette file's name waits for the exercise read: any of the edition's names in its
    // destination (the data folder when none is given and no one can choose one).
    std::string unidad = Trim(objGestorParametros.strParametro("UNIDAD"));
    if (unidad.empty()) {
        unidad = datos;
    }
    std::error_code ec;
    if (plataforma::Len(unidad) >= 2 && fs::is_directory(unidad, ec)) {
        for (const auto& e : fs::directory_iterator(unidad, ec)) {
            if (booNombreDeDisco(e.path().filename().string())) {
                anadir("el fichero de la presentación", e.path().string(), true);
            }
        }
    }
    // Each folder and name resolved once: a destination may hold a presentation of many parts.
    const std::vector<fs::path> carpetas = [&] {
        std::vector<fs::path> v = {datos, plataforma::CarpetaDatos("TR917_2003"),
                                   fs::path(m_strCarpetaPrograma).parent_path()};
        for (const fs::path& c : std::vector<fs::path>(v)) {
            const std::string red = Trim(plataforma::GetPrivateProfileString(
                "Instalacion", "CarpetaRed", "", 1024, (c / "TR917_2003.INI").string()));
            if (!red.empty()) {
                v.emplace_back(red);
            }
        }
        for (fs::path& c : v) {
            c = Resuelta(c.string());
        }
        return v;
    }();
    std::vector<IdentidadFichero> identidades;
    identidades.reserve(nombres.size());
    for (const Nombre& n : nombres) {
        identidades.emplace_back(n.ruta);
    }
    const fs::path unidadResuelta = Resuelta(unidad);
    const std::string prefijo = "Error en Fichero de Parámetros. ";
    const auto esErrores = [](const Nombre& n) { return n.papel == "el fichero de errores"; };
    // The earlier presentation files of the destination are entries of one folder: each is
    // compared with the run's other names, never with one another (a folder of many parts
    // would cost the square of their number).
    const auto esDisco = [](const Nombre& n) { return n.papel == "el fichero de la presentación"; };
    // The error file's own conflicts first: it must not be written then.
    for (const bool soloErrores : {true, false}) {
        for (size_t i = 0; i < nombres.size(); ++i) {
            const Nombre& a = nombres[i];
            if (a.salida && (!soloErrores || esErrores(a)) &&
                booFicheroDelPrograma(identidades[i].resuelta, carpetas)) {
                p_booFicheroErrores = esErrores(a);
                return prefijo + "No se puede escribir " + a.papel +
                       " en un fichero del programa principal: " + a.ruta;
            }
            if ((!soloErrores || esErrores(a)) && a.papel != "el fichero de la presentación" &&
                plataforma::Len(unidad) >= 2 && identidades[i].resuelta.parent_path() == unidadResuelta &&
                booNombreDeDisco(fs::path(a.ruta).filename().string())) {
                p_booFicheroErrores = esErrores(a);
                return prefijo + "El fichero de la presentación no puede ser también " + a.papel + ": " +
                       a.ruta;
            }
            for (size_t j = i + 1; j < nombres.size(); ++j) {
                const Nombre& b = nombres[j];
                if ((soloErrores && !esErrores(a) && !esErrores(b)) || (esDisco(a) && esDisco(b)) ||
                    !identidades[i].booMismoFichero(identidades[j])) {
                    continue;
                }
                p_booFicheroErrores = esErrores(a) || esErrores(b);
                return prefijo + plataforma::UCase(a.papel.substr(0, 1)) + a.papel.substr(1) + " (" + a.ruta +
                       ") y " + b.papel + " (" + b.ruta + ") son el mismo fichero.";
            }
        }
    }
    return {};
}

std::string clsMain::strMotivoFicheroErroresRechazado(const std::string& p_strFichero)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path ruta(p_strFichero);
    const std::string prefijo =
        "Error en Fichero de Parámetros. El fichero de errores '" + p_strFichero + "' ";
    const fs::file_status estado = fs::symlink_status(ruta, ec);
    if (fs::exists(estado)) {
        if (fs::is_directory(fs::status(ruta, ec))) {
            return prefijo + "es una carpeta";
        }
        if (!fs::is_regular_file(fs::status(ruta, ec))) {
            return prefijo + "no es un fichero normal";
        }
        for (const std::string& entrada :
             {objGestorParametros.strFicheroParametros(), objGestorParametros.strParametro("F_DATOS"),
              objGestorParametros.strParametro("F_INTERNET")}) {
            const std::string e = Trim(entrada);
            if (!e.empty() && fs::equivalent(ruta, fs::path(e), ec)) {
                return prefijo + "es también una entrada del proceso: " + e;
            }
        }
        return {};
    }
    const fs::path carpeta = fs::absolute(ruta, ec).parent_path();
    if (!fs::is_directory(carpeta, ec)) {
        return prefijo + "está en una carpeta que no existe: " + carpeta.string();
    }
    return {};
}

bool clsMain::booCargarDefiniciones(const std::string& p_strLinea)
{
    bool fallo = false;
    auto paso = [&](const char* texto, auto&& cuerpo) {
        if (fallo) {
            return;
        }
        if (texto) {
            m_strPaso = texto;
        }
        try {
            fallo = !cuerpo();
        } catch (...) {
            const plataforma::ErrorVB e = plataforma::ErrorEnCurso();
            plataforma::MsgBox(m_strPaso + "\r\n" + e.Description(), plataforma::vbInformation,
                               "Inicializando Aplicación");
            fallo = true;
        }
    };
    paso("Inicializando variables ...", [&] { return true; });
    paso("Cargando fichero de configuración ...",
         [&] { return objGestorParametros.booCargar_FicConfiguracion(strRuta("_PRN/PAR_ENTRADA.TXT")); });
    // The table comes first: a refusal of the parameters already writes its message.
    paso("Cargando gestor de mensajes ...", [&] {
        objGestorMensajes.strFicheroMensajes(strRuta("_PRN/MENSAJES.TXT"));
        return objGestorMensajes.booCargarTabla();
    });
    paso("Cargando fichero de parámetros ...", [&] {
        const bool cargado = objGestorParametros.booCargar_FicParametros(p_strLinea, booAceptado);
        if (cargado) {
            // The error file is known from here on: every later failure leaves its entry there.
            const std::string errores = Trim(objGestorParametros.strParametro("F_ERRORES"));
            // Two names for one file would have one output written over another, or over an
            // input before it is read: refused before anything is written, in the error file
            // unless the error file is one of the two.
            bool repetidoErrores = false;
            const std::string repetido = strMotivoNombresRepetidos(repetidoErrores);
            if (!errores.empty()) {
                std::string motivo = strMotivoFicheroErroresRechazado(errores);
                if (motivo.empty() && repetidoErrores) {
                    motivo = repetido;
                }
                if (!motivo.empty()) {
                    // Nothing is removed or written: the file named is not ours to replace.
                    plataforma::MsgBox(motivo, plataforma::vbExclamation, "Fichero INI");
                    m_strPaso += " " + motivo;
                    return false;
                }
                objGestorErrores.strFicheroErrores(errores);
                m_booFicheroErroresConocido = true;
                std::remove(errores.c_str());
            }
            if (!repetido.empty()) {
                plataforma::MsgBox(repetido, plataforma::vbExclamation, "Fichero INI");
                m_strPaso += " " + repetido;
                return false;
            }
        }
        return cargado;
    });
    if (!booAceptado) {
        return !fallo;
    }
    paso("Validando Fichero de parámetros ...", [&] {
        std::string error;
        if (!objGestorParametros.booValidarParametros(error)) {
            plataforma::MsgBox(error, plataforma::vbExclamation, "Fichero INI");
            m_strPaso += " " + error;
            return false;
        }
        return true;
    });
    paso("Configurando el interfaz de almacenamiento ...", [&] {
        objInterfazAlmac.strFicheroObjetos(strRuta("_PRN/OBJ_OBJ.TXT"));
        objInterfazAlmac.strFicheroPropiedades(strRuta("_PRN/OBJ_PRO.TXT"));
        return true;
    });
    paso("Cargando el gestor de Objetos ...",
         [&] { return objGestorObjetos.booCargarGestorObjetos(objInterfazAlmac); });
    paso("Cargando el gestor de Ficheros ...",
         [&] { return objProcesadorFicheros.booFormatos_Cargar(strRuta("_PRN/F_ENT.TXT")); });
    paso("Cargando el procesador del PDF ...",
         [&] { return objProcesadorPDF.booFormatos_Cargar(strRuta("_PRN/F_PDF.TXT")); });
    paso("Cargando el gestor XML ...", [&] {
        objGestorXML.strKTBNET = plataforma::UnirRuta(strCarpetaDatos(), "KTBNET.TXT");
        objGestorXML.lngMaxDeclaraciones = 26;
        objGestorXML.lngMaxTamaño = 5000000;
        return objGestorXML.booCargarFormato(strRuta("_PRN/F_XML.TXT"));
    });
    paso("Cargando el gestor de Errores ...", [&] {
        objGestorErrores.strFicheroErrores(objGestorParametros.strParametro("F_ERRORES"));
        return objGestorErrores.booInicializar(strRuta("_PRN/F_LOG.TXT"));
    });
    paso("Cargando definición de impresos ...", [&] {
        // Where the system's default printer stands, none is named: a document goes to that
        // printer when it starts, and a run that prints nothing never looks it up.
        const std::string impresora = objGestorParametros.strParametroDado("IMPRESORA");
        if (!objProcesadorImpresion.booCargar(strRuta("_PRN/DEF_IMP.TXT"))) {
            return false;
        }
        objProcesadorImpresion.strImpresora(impresora);
        objProcesadorImpresion.strRutaArchivo(strRuta("_WMF"));
        objProcesadorImpresion.booInicializarImpresora();
        return true;
    });
    paso(nullptr, [&] {
        objListaProvincias.intNumeroCampos = 2;
        objListaProvincias.intPosicionClave = 1;
        objListaProvincias.intPosicionDescripcion = 2;
        objListaProvincias.strSeparador = "|";
        return objListaProvincias.booCargar_FicDescripciones(strRuta("_PRN/PROVINCIAS.TXT"));
    });
    return !fallo;
}

long clsMain::lngLongitudFormato(const std::string& p_strFormato)
{
    // Runs of records share their format: the last one answers without a look-up.
    if (m_booUltimaLongitud && m_strUltimoFormato == p_strFormato) {
        return m_lngUltimaLongitud;
    }
    auto it = m_colLongitudes.find(p_strFormato);
    if (it == m_colLongitudes.end()) {
        it = m_colLongitudes
                 .emplace(p_strFormato, modimp::lngLongitudFormato(objProcesadorFicheros, p_strFormato))
                 .first;
    }
    m_strUltimoFormato = p_strFormato;
    m_lngUltimaLongitud = it->second;
    m_booUltimaLongitud = true;
    return it->second;
}

namespace
{
// The description of the field whose own check gives `p_strHallazgo`, as the record's format
// defines it; empty when the finding is the record's (its length, its type) or a table's.
std::string strDescripcionDelHallazgo(const tramas::clsProcesadorFicheros& p_objFormatos,
                                      const std::string& p_strFormato, const std::string& p_strRegistro,
                                      const std::string& p_strHallazgo)
{
    const plataforma::Variant* v = p_objFormatos.colFormatos().Buscar(p_strFormato);
    const auto formato = v ? v->Como<tramas::ClsFormato>() : nullptr;
    if (!formato) {
        return {};
    }
    for (const tramas::ClsCampo* campo : formato->Campos()) {
        Coleccion propios;
        if (campo->booVerificarRegistro(p_strRegistro, 0, propios)) {
            continue;
        }
        for (const auto& h : propios) {
            if (h.CStr() == p_strHallazgo) {
                return Trim(campo->strCampoDescripcion());
            }
        }
    }
    return {};
}

bool HayGrave(Coleccion& p_colErrores)
{
    for (const auto& e : p_colErrores) {
        auto entrada = e.Como<Coleccion>();
        if (entrada && entrada->Item("TIPO").CStr() == "GRV") {
            return true;
        }
    }
    return false;
}
} // namespace

bool clsMain::booProcesarFicheroDatos(marcha::clsGestorProgreso& p_GestorProgreso)
{
    Coleccion colErrores;
    bool booError = false, booRegistro0 = false, booRegistro6 = false, booRegistro1 = false,
         booRegistro8 = false;
    bool booRegistroCorrecto = true, booRegistroIncorrecto = false, booCanceladoUnidad = false;
    bool booCancelado = false, booGrabado = true;
    int32_t intNumeroDeclaraciones = 0;
    std::string strReferenciaUltima;
    long long lngBytesLeidos = 0;
    long long lngLongitud = 0;

    clsPresentacion objPresentacion(m_objSalidas);
    auto mensaje = [&](const char* codigo, const char* tipo) {
        return objPresentacion.strMensaje(codigo, tipo);
    };
    auto agregar = [&](int32_t n, const char* codigo, const char* tipo, const std::string& descripcion,
                       const std::string& referencia) {
        objPresentacion.AgregarError(n, codigo, tipo, descripcion, referencia, colErrores);
    };
    // Where a refusal points: the line of the data file being read.
    long lngLinea = 0;
    bool booRegistro0Leido = false, booRegistro6Leido = false;
    auto donde = [&] { return " (línea " + std::to_string(lngLinea) + ")"; };
    auto fueraDeSitio = [&](const std::string& que) {
        agregar(intNumeroDeclaraciones, "890", "GRV", mensaje("890", "GRV") + " " + que + donde(), "");
    };
    std::string texto149;
    // The window is drawn again only when what it shows changes: the percentage moves once in
    // many records and the declaration once in thousands. Nothing else draws on it during the
    // loop, and the cancellation is asked of it before every record all the same.
    double pctMostrado = -1.0;
    int32_t declaracionMostrada = -1;
    constexpr std::chrono::milliseconds kEntreEventos{10};
    std::chrono::steady_clock::time_point ultimosEventos{};
    bool eventosVistos = false;
    auto progreso = [&](int32_t declaracion) {
        if (texto149.empty()) {
            texto149 = mensaje("149", "MEN");
        }
        // Halves to even in the default rounding mode: rint rounds as nearbyint does, without
        // saving and restoring the floating-point state for every record.
        const double pct =
            lngLongitud > 0 ? std::rint(double(lngBytesLeidos) * 100.0 / double(lngLongitud)) : 0.0;
        if (pct != pctMostrado) {
            p_GestorProgreso.curProgreso(plataforma::Currency::desdeDouble(pct));
            pctMostrado = pct;
        }
        if (declaracion != declaracionMostrada) {
            p_GestorProgreso.strProcesoEnCurso(texto149 + " " + std::to_string(declaracion));
            declaracionMostrada = declaracion;
        }
    };
    auto atrapar = [&](auto&& cuerpo) {
        if (!plataforma::Atrapar("Leer Fichero de Datos", cuerpo)) {
            booError = true;
        }
    };

    std::string strDatos, strIdioma, strInternet;
    atrapar([&] {
        strDatos = objGestorParametros.strParametro("F_DATOS");
        strIdioma = objGestorParametros.strParametro("IDIOMA");
        plataforma::TraductorDialogos::Global().strIdioma(strIdioma);
        strInternet = objGestorParametros.strParametro("F_INTERNET");
        p_GestorProgreso.strIdioma(strIdioma);
        p_GestorProgreso.strTituloProceso("Keltoriako Kontseilua");
        p_GestorProgreso.strIconoAplicacion(strRuta("ktb.ico"));
        p_GestorProgreso.strMensajeCancelacion(mensaje("229", "MEN"));
        p_GestorProgreso.curProgreso(plataforma::Currency{});
        p_GestorProgreso.Mostrar();
        objPresentacion.clsProcesadorFicheros = &objProcesadorFicheros;
        objPresentacion.clsProcesadorPDF = &objProcesadorPDF;
        objPresentacion.clsGestorParametros = &objGestorParametros;
        objPresentacion.clsGestorObjetos = &objGestorObjetos;
        objPresentacion.clsGestorMensajes = &objGestorMensajes;
        objPresentacion.clsGestorErrores = &objGestorErrores;
        objPresentacion.clsListaProvincias = &objListaProvincias;
        objPresentacion.clsGestorXML = &objGestorXML;
        objPresentacion.clsGestorProgreso = &p_GestorProgreso;
        objPresentacion.clsProcesadorImpresion = &objProcesadorImpresion;
        booAgregarObjeto(objGestorObjetos, "PRESENTADOR", objPresentacion.objPresentador().colValores);
        objPresentacion.booInicializar();
        objPresentacion.booAsignarValoresPorDefecto();
        objPresentacion.strSelloElectronico = objReferencia.strValor();
        const std::time_t ahora = std::time(nullptr);
        std::tm t{};
        localtime_r(&ahora, &t);
        char fecha[32];
        std::strftime(fecha, sizeof fecha, "%d/%m/%Y %H:%M:%S", &t);
        agregar(0, "094", "MEN", mensaje("094", "MEN") + " " + fecha + " " + strDatos, "");
        if (!Trim(strInternet).empty() && strExtraerExtension(strInternet) != "917") {
            booError = true;
            agregar(0, "869", "GRV", mensaje("869", "GRV"), "");
        }
    });

    // What the reading threads write to (the file's stream, their copies of the formats with
    // the caches their look-ups keep) lives apart from this loop's locals, on cache lines of its
    // own: beside them, the loop waited on the other cores' writes.
    struct alignas(64) Adelanto {
        std::ifstream fichero;
        tramas::clsProcesadorFicheros formatos, segundos;
    };
    const auto adelantoAparte = std::make_unique<Adelanto>();
    std::ifstream& fichero = adelantoAparte->fichero;
    atrapar([&] {
        std::error_code ec;
        if (std::filesystem::is_regular_file(strDatos, ec)) {
            fichero.open(strDatos, std::ios::binary);
        }
        if (fichero.is_open()) {
            fichero.seekg(0, std::ios::end);
            lngLongitud = fichero.tellg();
            fichero.seekg(0, std::ios::beg);
        }
        if (!fichero.is_open() || !fichero || lngLongitud <= 0) {
            booError = true;
            agregar(0, "826", "GRV", mensaje("826", "GRV"), "");
        }
    });

    if (!booError) {
        const bool ascii = UCase(objGestorParametros.strParametro("TIPO_CARACTERES")) == "ASCII";
        const std::string campoTipo = "TIPO_REG", nada;
        // A line far longer than any record is refused without gathering it whole.
        long lngMaximo = 0;
        for (long f = 1; f <= objProcesadorFicheros.colFormatos().Count(); ++f) {
            lngMaximo = std::max(lngMaximo, lngLongitudFormato(objProcesadorFicheros.strNombreFormato(f)));
        }
        lngMaximo = std::max(4 * lngMaximo, 1024L);
        // The lines are read, decoded and checked against their formats ahead, on two threads
        // with formats of their own taking batches in turn; a line they would refuse or speak
        // of comes as its bytes and is taken here the whole way, so that every message is said
        // here, in file order.
        tramas::clsProcesadorFicheros& formatosAdelanto = adelantoAparte->formatos;
        tramas::clsProcesadorFicheros& formatosSegundos = adelantoAparte->segundos;
        const bool adelanto = formatosAdelanto.booCopiarFormatosCargados(objProcesadorFicheros);
        const bool segundos = adelanto && formatosSegundos.booCopiarFormatosCargados(objProcesadorFicheros);
        const uint64_t cambiosAdelanto = tramas::lngCambiosFormatos();
        LecturaAdelantada lector(fichero, static_cast<size_t>(lngMaximo), ascii,
                                 adelanto ? &formatosAdelanto : nullptr, m_colLongitudes, campoTipo,
                                 segundos ? &formatosSegundos : nullptr);
        // Once an operator group has its plan, the reader splits the operator records by it.
        bool booCorteDado = !adelanto;
        LecturaAdelantada::Linea leida;
        // One buffer for the line and one for its type, reused by every record.
        std::string linea, tipo;
        while (!booError && !(booCancelado = p_GestorProgreso.booCancelado()) && lector.Siguiente(leida)) {
            ++lngLinea;
            atrapar([&] {
                if (leida.clase == LecturaAdelantada::Clase::Larga) {
                    booError = m_booLineaLarga = true;
                    agregar(intNumeroDeclaraciones, "050", "GRV",
                            mensaje("050", "GRV") + ": la línea tiene más de " + std::to_string(lngMaximo) +
                                " caracteres" + donde(),
                            "");
                    return;
                }
                if (leida.clase == LecturaAdelantada::Clase::Blanca) {
                    return;
                }
                if (leida.clase == LecturaAdelantada::Clase::Registro) {
                    linea.assign(leida.texto);
                    tipo.assign(leida.tipo);
                } else {
                    // Decoded from the file's code page and folded for the host in one pass.
                    LeerEntradaHost(leida.texto, ascii, linea);
                    if (linea.find_first_not_of(' ') == std::string::npos) {
                        return;
                    }
                    tipo = objProcesadorFicheros.strFTO_ExtraerCampo(linea, campoTipo, nada, 0, nada);
                    if (tipo == "2" && booEsRectificacion(linea)) {
                        linea[0] = '9';
                        tipo = "9";
                    }
                    Coleccion hallazgos;
                    std::string formato;
                    bool valido = objProcesadorFicheros.booFTO_Validar_Extendida(linea, hallazgos, formato);
                    if (valido && plataforma::Len(linea) != lngLongitudFormato(formato)) {
                        // A record cut short would lose its last fields without a word.
                        hallazgos.Add("El registro tiene " + std::to_string(plataforma::Len(linea)) +
                                      " caracteres y el formato " + formato + " " +
                                      std::to_string(lngLongitudFormato(formato)));
                        valido = false;
                    }
                    if (!valido) {
                        // Each finding names its field as the format describes it, beside the
                        // name and position the record library gives.
                        for (const auto& h : hallazgos) {
                            const std::string descripcion =
                                strDescripcionDelHallazgo(objProcesadorFicheros, formato, linea, h.CStr());
                            agregar(intNumeroDeclaraciones, "050", "GRV",
                                    mensaje("050", "GRV") + ": " + h.CStr() +
                                        (descripcion.empty() ? std::string()
                                                             : ", campo \"" + descripcion + "\"") +
                                        donde(),
                                    "");
                        }
                        booError = true;
                    }
                }
                if (booError) {
                    return;
                }
                auto& declaraciones = objPresentacion.colDeclaraciones();
                // The record types are one character: compared as one, every record.
                const char t = tipo.size() == 1 ? tipo[0] : '\0';
                if (t == '0' || t == '6') {
                    if (t == '0') {
                        booRegistro0 = true;
                        lngBytesLeidos += 250;
                    } else {
                        booRegistro6 = true;
                        lngBytesLeidos += 300;
                    }
                    if (booRegistro6 && !booRegistro0) {
                        booError = true;
                        agregar(intNumeroDeclaraciones, "817", "GRV", mensaje("817", "GRV") + donde(), "");
                    }
                    if (!booError &&
                        (t == '0' ? booRegistro0Leido : booRegistro6Leido || !declaraciones.empty())) {
                        booError = true;
                        fueraDeSitio(t == '0' ? "segundo registro 0"
                                     : declaraciones.empty()
                                         ? "segundo registro 6"
                                         : "registro 6 después de la primera declaración");
                    }
                    (t == '0' ? booRegistro0Leido : booRegistro6Leido) = true;
                    if (!booError && !objPresentacion.objPresentador().booCargarRegistro(
                                         linea, colErrores, tipo, booRegistroCorrecto)) {
                        booError = true;
                    }
                    if (!booRegistroCorrecto) {
                        booRegistroIncorrecto = booError = true;
                    }
                    if (!booError && t == '0' && !Trim(strInternet).empty()) {
                        // Record "0" counts the declarations: an Internet file that cannot hold
                        // their blocks and the presenter's is refused before any is read.
                        int32_t declarantes = 0;
                        objGestorObjetos.RecuperarValor(
                            "PRESENTADOR", "TOT_DECLARANTES", declarantes,
                            Instancia(objPresentacion.objPresentador().colValores, "PRESENTADOR"));
                        const int64_t bloques = declarantes > 1 ? int64_t{declarantes} + 1 : declarantes;
                        if (bloques > objGestorXML.lngMaxDeclaraciones) {
                            agregar(declarantes, "105", "GRV", mensaje("105", "GRV"), "----------");
                            booError = true;
                        }
                    }
                } else if (t == '1') {
                    booRegistro1 = true;
                    if (booRegistro0 && !booRegistro6) {
                        booError = true;
                        agregar(intNumeroDeclaraciones, "805", "GRV", mensaje("805", "GRV") + donde(), "");
                    }
                    if (!declaraciones.empty() && !booError) {
                        clsDeclaracion& anterior = *declaraciones.back();
                        if (!anterior.booValidarDeclaracion(colErrores)) {
                            booRegistroCorrecto = false;
                            booRegistroIncorrecto = booError = true;
                        }
                        strReferenciaUltima = anterior.strReferencia;
                        if (!booError && QCoreApplication::instance()) {
                            // The first declarant after another always looks at the events; then
                            // a few times a frame is enough to keep the window answering, and a run
                            // of small declarations does not pay a poll for each one.
                            const auto ahora = std::chrono::steady_clock::now();
                            if (!eventosVistos || ahora - ultimosEventos >= kEntreEventos) {
                                QCoreApplication::processEvents();
                                ultimosEventos = std::chrono::steady_clock::now();
                                eventosVistos = true;
                            }
                        }
                    }
                    booRegistro8 = false;
                    // An Internet file holds one block per declaration and the presenter's: the
                    // count alone refuses it, before the rest of the file is read.
                    if (!booError && !Trim(strInternet).empty() &&
                        intNumeroDeclaraciones + 2 > objGestorXML.lngMaxDeclaraciones) {
                        agregar(intNumeroDeclaraciones + 1, "105", "GRV", mensaje("105", "GRV"),
                                "----------");
                        booError = true;
                    }
                    if (!booError) {
                        if (intNumeroDeclaraciones == kMaxDeclaraciones) {
                            booError = true;
                            fueraDeSitio("más de " + std::to_string(kMaxDeclaraciones) + " declaraciones");
                            return;
                        }
                        auto nueva = std::make_unique<clsDeclaracion>();
                        ++intNumeroDeclaraciones;
                        booRegistroCorrecto = true;
                        nueva->intNumeroDeclaracion = intNumeroDeclaraciones;
                        nueva->objPresentacion = &objPresentacion;
                        clsDeclaracion& d = *nueva;
                        declaraciones.push_back(std::move(nueva));
                        if (!d.objDeclarante().booCargarRegistro(linea, colErrores, "1",
                                                                 booRegistroCorrecto)) {
                            booError = true;
                        }
                        if (!booRegistroCorrecto) {
                            booRegistroIncorrecto = booError = true;
                        }
                        lngBytesLeidos += 250;
                        if (!d.booGuardarRegistro(linea, "1")) {
                            booError = true;
                        }
                        progreso(d.intNumeroDeclaracion);
                    }
                } else if (t == '8') {
                    if (declaraciones.empty() || booRegistro8) {
                        booError = true;
                        fueraDeSitio(declaraciones.empty() ? "registro 8 antes de cualquier declarante"
                                                           : "segundo registro 8 en la declaración " +
                                                                 std::to_string(intNumeroDeclaraciones));
                        return;
                    }
                    booRegistro8 = true;
                    clsDeclaracion& d = *declaraciones.back();
                    // A text field: the main program writes the reference left-aligned.
                    d.strReferencia =
                        Trim(objProcesadorFicheros.strFTO_ExtraerCampo(linea, "REFERENCIA", "", 0, ""));
                    if (!d.objDeclarante().booCargarRegistro(linea, colErrores, "8", booRegistroCorrecto)) {
                        booError = true;
                    }
                    if (!booRegistroCorrecto) {
                        booRegistroIncorrecto = booError = true;
                    }
                    strReferenciaUltima = d.strReferencia;
                    lngBytesLeidos += 400;
                } else if (t == '2' || t == '9') {
                    if (declaraciones.empty()) {
                        // No declaration could take it: refused rather than lost.
                        booError = true;
                        agregar(0, "804", "GRV", mensaje("804", "GRV") + donde(), "");
                        return;
                    }
                    if (booRegistro1 && !booRegistro8) {
                        booError = true;
                        agregar(intNumeroDeclaraciones, "804", "GRV", mensaje("804", "GRV") + donde(), "");
                    }
                    if (!declaraciones.empty() && !booError && booRegistroCorrecto) {
                        clsDeclaracion& d = *declaraciones.back();
                        // A record still typed "2" was seen to be no rectification.
                        const LecturaAdelantada::Corte* corte =
                            leida.clase == LecturaAdelantada::Clase::Registro ? leida.corte : nullptr;
                        if (!d.objOperador().booValidar(linea, colErrores, t == '2', corte)) {
                            booRegistroCorrecto = false;
                            booRegistroIncorrecto = booError = true;
                        }
                        if (!booCorteDado) {
                            if (auto plan =
                                    d.objOperador().PlanDeCorte(objProcesadorFicheros, cambiosAdelanto)) {
                                lector.CortarAdelante(std::move(plan));
                                booCorteDado = true;
                            }
                        }
                        if (!booError && !d.booGuardarRegistro(linea, tipo)) {
                            booError = true;
                        }
                    }
                    lngBytesLeidos += 250;
                    progreso(intNumeroDeclaraciones);
                } else {
                    booError = true;
                    agregar(intNumeroDeclaraciones, "809", "GRV", mensaje("809", "GRV") + donde(), "");
                }
            });
        }
        if (lector.booFallo()) {
            booError = true;
            agregar(0, "826", "GRV", mensaje("826", "GRV"), "");
        }
    }
    fichero.close();

    auto& declaraciones = objPresentacion.colDeclaraciones();
    if (!booError) {
        atrapar([&] {
            if (!declaraciones.empty()) {
                clsDeclaracion& ultima = *declaraciones.back();
                if (booRegistroCorrecto && !booRegistroIncorrecto &&
                    !ultima.booValidarDeclaracion(colErrores)) {
                    booRegistroCorrecto = false;
                    booRegistroIncorrecto = booError = true;
                }
                strReferenciaUltima = ultima.strReferencia;
                if (!booError && declaraciones.size() >= 2 && !booRegistro0) {
                    booError = true;
                    agregar(intNumeroDeclaraciones, "817", "GRV",
                            mensaje("817", "GRV") + "Ref.: " + ultima.strReferencia, ultima.strReferencia);
                }
                if (!booError && !objPresentacion.objPresentador().colRegistros.empty() && booRegistro0 &&
                    !booRegistroIncorrecto && !objPresentacion.booValidar(colErrores)) {
                    booError = true;
                }
                progreso(ultima.intNumeroDeclaracion);
            } else if (booRegistro0 && !booRegistroIncorrecto) {
                booError = true;
                agregar(0, "803", "GRV", mensaje("803", "GRV"), "Reg. 1");
            } else if (!booRegistroIncorrecto) {
                // Blanks, NULs or only the end-of-file mark: there is nothing to present.
                booError = true;
                agregar(0, "826", "GRV", mensaje("826", "GRV"), "");
            }
        });
    }

    for (auto& d : declaraciones) {
        d->CerrarFicheros();
    }
    if (!booCancelado && !booRegistroIncorrecto && !booError) {
        atrapar([&] {
            p_GestorProgreso.curProgreso(plataforma::Currency{});
            if (!Trim(strInternet).empty()) {
                if (!objPresentacion.booValidarEjercicioPeriodoXML(colErrores) ||
                    !objPresentacion.booComprobar(colErrores) ||
                    !objPresentacion.booObtenerInternet(colErrores)) {
                    booError = true;
                }
            } else if (!objPresentacion.booComprobar(colErrores)) {
                // Refused before anything was written.
                booError = true;
            } else {
                if (!objPresentacion.booSeleccionarUnidad(booCanceladoUnidad)) {
                    booError = true;
                }
                if (booCanceladoUnidad) {
                    booError = true;
                    agregar(0, "111", "MEN", mensaje("111", "MEN"), "");
                } else if (!booError) {
                    if (!objPresentacion.booObtenerSalidas(colErrores)) {
                        booError = true;
                    }
                } else {
                    agregar(0, "085", "GRV", mensaje("085", "GRV"), "");
                }
            }
        });
    }
    if (!booCancelado && !booCanceladoUnidad && !booRegistroIncorrecto && !booError &&
        !objPresentacion.booConfirmar()) {
        // Written whole under work names, they could not take their own: none is left.
        booError = true;
        agregar(0, "891", "GRV", mensaje("891", "GRV"), "");
    }
    if (booCancelado || booCanceladoUnidad) {
        // A cancelled run did not produce its outputs: the caller must not take it as done.
        agregar(0, "230", "GRV", mensaje("230", "GRV"), "");
    }
    const bool booFallido = booCancelado || booRegistroIncorrecto || booError;
    if (booFallido && !HayGrave(colErrores)) {
        // A failure that left no serious entry of its own (an "8" before any "1", a record
        // refused without a rule's entry, a trapped fault) must still fail the presentation.
        agregar(intNumeroDeclaraciones, "231", "GRV", mensaje("231", "GRV"), strReferenciaUltima);
    }
    const char* final = booFallido ? "099" : "098";
    agregar(intNumeroDeclaraciones, final, "MEN", mensaje(final, "MEN") + "Ref.: " + strReferenciaUltima,
            strReferenciaUltima);

    if (!booCancelado) {
        p_GestorProgreso.strProcesoEnCurso(mensaje("114", "MEN"));
    }
    const bool booGrave = HayGrave(colErrores);
    for (long i = 1; i <= colErrores.Count(); ++i) {
        if (auto entrada = colErrores.Item(i).Como<Coleccion>()) {
            booGrabado &= objGestorErrores.booGrabarError(*entrada);
        }
    }
    if (!booCancelado) {
        p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + plataforma::Currency::desdeEntero(50));
    }
    const bool booExito = !booError && !booGrave && booGrabado && !booCancelado;
    if (!booExito) {
        // A failed run leaves no output that could be taken for a presentation.
        plataforma::Callar(0, [&] {
            objPresentacion.Deshacer();
            return 0;
        });
    }
    objPresentacion.Terminar();
    return booExito;
}

} // namespace modimp
