// The presentation object: its creation and release, the diskette presentation file and its
// destination, and the labels. The diskette file is assembled in a private work file and
// leaves it only through the output-drive object, which deletes it after the copy.
#include "print_module/salidas/clsPresentacion.h"

#include "print_module/FuncHost.h"
#include "print_module/salidas/ModSalidas.h"

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/anexos/clsPDF.h"
#include "dll/balizas/clsGestor_XML.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/papel/CompresionAnticipada.h"
#include "dll/rumbo/clsFicherosSalida.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/ImagenesEscritas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace modimp::salidas
{

using plataforma::Coleccion;

namespace
{

// The print definitions' pages: the cover sheets, the barcode page and the labels.
constexpr const char* kPaginaPresentador = "91711";
constexpr const char* kPaginaDeclarante = "91701";
constexpr const char* kPaginaBarras = "91702";
constexpr const char* kEtiquetaPresentador = "91704";
constexpr const char* kEtiquetaDeclarante = "91705";

// Turns an entry that holds no collection into an error, which the surrounding step catches and
// reports. The local pointer ends on return, so the reference is good just as long as the
// collection keeps the object.
moldes::ValoresObjeto& Instancia(Coleccion& valores, const std::string& nombre)
{
    auto instancia = valores.Item(nombre).Como<Coleccion>();
    if (!instancia)
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido, "Falta el objeto " + nombre);
    return *instancia;
}

} // namespace

// A failure to make the work file is caught inside the call, so the object is still built.
clsPresentacion::clsPresentacion()
{
    CrearFicherosTemporales();
}

// Does the same releases as Terminar, for an object let go without it. After Terminar they find
// nothing left: the name and the list are emptied as they are taken, the counts are reset and the
// queue of jobs is empty.
clsPresentacion::~clsPresentacion()
{
    CopiarUltimoPDF();
    TerminarCuentas();
    DevolverAdelantos();
    BorrarBMPLibres();
}

void clsPresentacion::BorrarBMPLibres()
{
    // The list is emptied before the first removal, so a second call does not try the same names
    // again. A picture that is already gone gives an error code, not an exception, and the loop
    // goes on.
    for (const std::string& imagen : std::exchange(m_colBMPLibres, {})) {
        std::error_code ec;
        std::filesystem::remove(imagen, ec);
    }
}

void clsPresentacion::CrearFicherosTemporales()
{
    plataforma::Atrapar("Creacion de ficheros temporales DISCO y PDF", [&] {
        strFicheroDisco = plataforma::GetTempFileName(plataforma::CarpetaTemporal(), "KTD", 0);
    });
}

// Forgets the flag read from the parameter file and the kept barcode header, so that
// booAsignarValoresPorDefecto works out both again for this run. The objects of the Internet
// output go too, and booObtenerInternet creates them afresh.
bool clsPresentacion::booInicializar()
{
    m_booKtbLeido.reset();
    m_colCabeceraPDF.reset();
    return plataforma::Atrapar("Inicializar Presentacion", [&] { colInternet.Clear(); });
}

void clsPresentacion::Terminar()
{
    // Each step passes over its own failure: the run is ending.
    plataforma::Callar(false, [&] {
        // The copy comes first, while the declaration whose file it names has not been ended yet.
        CopiarUltimoPDF();
        objPresentador.reset();
        // The counting threads are joined here and the drawing jobs waited for in the next call,
        // before the pictures are removed and the declarations released. No work in the background
        // outlasts what it was started for.
        TerminarCuentas();
        DevolverAdelantos();
        BorrarBMPLibres();
        colOtros.Clear();
        colPDF.Clear();
        // In order, each let go after its Terminar; removing them from the front one by one
        // would move the rest each time (quadratic in a run of thousands).
        for (auto& declaracion : colDeclaraciones) {
            // A guard of its own for each declaration: one that fails to end does not keep the
            // rest from being ended and released.
            plataforma::Callar(false, [&] {
                declaracion->Terminar();
                return true;
            });
            declaracion.reset();
        }
        colDeclaraciones.clear();
        // By now the name may be that of the work file which booDisqueteEnSuSitio adopted in place
        // of the temporary one; whichever it is gets removed here.
        std::error_code ec;
        if (!strFicheroDisco.empty())
            std::filesystem::remove(strFicheroDisco, ec);
        return true;
    });
}

// Gives 0 when there is no presenter, when it has no records or when the value cannot be read.
// booSeleccionarUnidad takes 0 as the sign to ask the first declarant.
int32_t clsPresentacion::lngEjercicio() const
{
    return plataforma::Atrapar("EJERCICIO", int32_t{0}, [&] {
        if (!objPresentador || objPresentador->colRegistros().empty())
            return int32_t{0};
        int32_t ejercicio = 0;
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "EJERCICIO", ejercicio,
                                         Instancia(objPresentador->colValores(), "PRESENTADOR"));
        return ejercicio;
    });
}

bool clsPresentacion::booKtb() const
{
    // Without a parameter file there is no flag to read; one that cannot be read counts as not set.
    return clsGestorParametros && !clsGestorParametros->strFicheroParametros().empty() &&
           plataforma::Callar(false, [&] { return clsGestorParametros->BooKtb(); });
}

std::string clsPresentacion::strVersion() const
{
    return strVersionAplicacion(booKtb(), "2002");
}

// Without a parameter manager the origin is "2". The diskette record and the Internet blocks both
// take it from here, so the two outputs of a run agree.
std::string clsPresentacion::strOrigenFichero() const
{
    return clsGestorParametros ? modimp::strOrigenFichero(*clsGestorParametros) : std::string("2");
}

std::string clsPresentacion::strParametro(const std::string& p_strNombre) const
{
    return clsGestorParametros ? clsGestorParametros->strParametro(p_strNombre) : std::string();
}

// Texts of type "MEN" in the language of the IDIOMA parameter. Without a message manager the text
// is empty, so pages and progress lines go on without it.
std::string clsPresentacion::strMensaje(const std::string& p_strCodigo) const
{
    return clsGestorMensajes ? clsGestorMensajes->strMensaje(p_strCodigo, "MEN", strParametro("IDIOMA"))
                             : std::string();
}

// ---- Diskette file and destination ---------------------------------------------------------

bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) {
        // The call stands before "&& ok" so that a step runs even after an earlier one failed; ok
        // then remembers that some step did. The other output methods use the same form, and
        // swapping the operands would skip steps silently.
        ok = plataforma::Atrapar("Obtener fichero disquette", cuerpo) && ok;
    };
    // The parts describe the file of one call. Left over from an earlier one, they would be handed
    // to the output drive together with a work file they do not belong to.
    m_colPartesDisco.clear();
    if (objPresentador && !objPresentador->colRegistros().empty()) {
        // The marks go on a copy: the stored record stays as it was read, and the Internet output
        // later puts "I" where this one puts "D".
        std::string copia = objPresentador->colRegistros().front();
        paso([&] {
            return clsProcesadorFicheros->booFTO_AsignarValor(copia, strOrigenFichero(), "ORIG_FICH_PRES", "",
                                                              0, "");
        });
        paso([&] { return clsProcesadorFicheros->booFTO_AsignarValor(copia, "D", "SOPORTE", "", 0, ""); });
        // Held in UTF-8 since it was read; the file keeps the bytes of the data file.
        const std::string bytes = plataforma::Utf8AAnsi(copia, ' ');
        // The shortcut is tried when both marks went in. If it answers false, the record is
        // appended to the temporary file and the declarations are copied after it, one stretch
        // each.
        if (ok && booDisqueteEnSuSitio(bytes))
            return true;
        paso([&] { return booAgregarRegistro(strFicheroDisco, bytes); });
    }
    if (!ok)
        return false;
    // Copied in the order of the collection, each from its own start and length in the work file
    // it was read into, so the diskette file keeps the order of the declarations.
    for (const auto& declaracion : colDeclaraciones)
        paso([&] {
            return booAgregarFichero(declaracion->strFicheroDisco(), strFicheroDisco,
                                     declaracion->lngInicioDisco(), declaracion->lngLongitudDisco());
        });
    return ok;
}

// Makes the work file itself the diskette file by writing the presenter's record over its old
// place, which saves copying the whole data. It holds only if the presenter's line and the
// declarations' stretches fill the file without a gap. Up to the open nothing is changed, so a
// false there leaves the ordinary copy possible.
bool clsPresentacion::booDisqueteEnSuSitio(const std::string& p_strPresentador)
{
    const std::string comun = objPresentador->strFicheroDisco();
    int64_t fin = objPresentador->lngLongitudDisco();
    // The 2 is the line end, CR and LF. A record of 100 bytes must have held 102 in the file; with
    // any other length, writing it in place would leave old bytes behind or run into the first
    // declaration.
    if (comun.empty() || fin != static_cast<int64_t>(p_strPresentador.size()) + 2)
        return false;
    for (const auto& declaracion : colDeclaraciones) {
        // Each stretch must begin where the one before ended. After a presenter of 102 bytes, a
        // first declaration of 300 must start at 102 and a second at 402; a gap, another order or
        // another file sends the data to the copy.
        if (declaracion->strFicheroDisco() != comun || declaracion->lngInicioDisco() != fin ||
            declaracion->lngLongitudDisco() < 0)
            return false;
        fin += declaracion->lngLongitudDisco();
    }
    std::error_code ec;
    std::vector<rumbo::TramoDisco> partes;
    std::string primero = comun;
    if (std::filesystem::is_directory(comun, ec)) {
        // Written as its parts; none are given when a line holds a line end of its own, which
        // the copy line by line splits: then the copy goes from a file of its own.
        partes = objPresentador->colPartesDisco();
        // The parts must run from 0 to the same end as the stretches; otherwise they hold less or
        // more than this presentation.
        if (partes.empty() || partes.back().fin != fin || partes.front().inicio != 0)
            return false;
        primero = partes.front().strFichero;
    } else if (static_cast<int64_t>(std::filesystem::file_size(comun, ec)) != fin || ec) {
        // A size other than the sum of the stretches means that the file holds something else
        // besides, and one that cannot be measured counts the same.
        return false;
    }
    // Opened without truncating or creating: just the bytes of the first line are replaced, and
    // what follows stays as it is.
    const int fd = ::open(primero.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string linea = p_strPresentador + "\r\n";
    // A short write counts as a failure, and so does an error from close below, where the system
    // may report a write that went wrong late.
    const bool escrito = ::pwrite(fd, linea.data(), linea.size(), 0) == static_cast<ssize_t>(linea.size());
    if (::close(fd) != 0 || !escrito)
        return false;
    // The first part is no longer what went to the disk.
    if (!partes.empty())
        partes.front().booEnDisco = false;
    // The file made for the copy is not needed: the work file is the diskette file now.
    std::filesystem::remove(strFicheroDisco, ec);
    // From here on this name stands for the adopted file: booSeleccionarUnidad hands it over
    // together with its parts, and Terminar removes it.
    strFicheroDisco = comun;
    m_colPartesDisco = std::move(partes);
    return true;
}

// Builds the diskette file, then lets the output-drive object ask for the destination and copy.
// The result says whether the copy was made and p_booCancelado whether it was not accepted, so the
// caller must look at both.
bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado)
{
    // Set before anything can fail: if the file cannot be built or the output drive raises an
    // error, the caller reads the run as not accepted.
    p_booCancelado = true;
    bool ok = true;
    const std::string unidad = plataforma::Trim(strParametro("UNIDAD"));
    if (!booObtenerFicheroDisquette())
        return false;
    ok = plataforma::Atrapar("Seleccionar Unidad", [&] {
        // The exercise goes into the file's name, 2004 giving "CE2004". A run without a presenter
        // takes it from its first declaration.
        int32_t ejercicio = lngEjercicio();
        if (ejercicio == 0 && !colDeclaraciones.empty())
            ejercicio = colDeclaraciones.front()->objDeclarante().lngEjercicio();
        rumbo::clsFicherosSalida salida;
        salida.strFicheroDisco(strFicheroDisco);
        salida.strFicheroSalida(strNombreFicheroDisco(ejercicio));
        salida.strIdioma(strParametro("IDIOMA"));
        salida.m_GestorProgreso(clsGestorProgreso);
        salida.m_GestorMensajes(clsGestorMensajes);
        salida.fnCarpetaObra(fnCarpetaObra);
        salida.colPartes(m_colPartesDisco);
        const bool copiado = salida.booMostrar(m_intTotalDiscos, unidad);
        // Asked for after booMostrar has returned; an error in that call skips this line and
        // leaves the flag true.
        p_booCancelado = !salida.BooAceptar();
        return copiado;
    });
    return ok;
}

// ---- Printed pages -------------------------------------------------------------------------

bool clsPresentacion::booImprimirDocumento(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                           const Coleccion& p_Datos, const std::string& p_strPagina,
                                           const std::string& p_strTitulo)
{
    // An error from the printer is reported here and becomes false, so that one page that fails
    // does not end the loop of copies around it.
    return plataforma::Atrapar("Imprimir documento", [&] {
        p_ProcesadorImpresion.ImprimirPagina(p_Datos, p_strPagina, p_strTitulo, false);
    });
}

// Adds the step to the bar and changes the two lines of text. Callers pass a step of 0 to change
// the text alone. All of it runs under Callar, because a failure of the progress window must not
// stop a print.
void clsPresentacion::ActualizarVentanaProgreso(const std::string& p_strMensaje, int32_t p_lngPaso,
                                                const std::string& p_strDetalle,
                                                const std::string& p_strReferencia)
{
    plataforma::Callar(false, [&] {
        if (!clsGestorProgreso)
            return true;
        clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() +
                                       plataforma::Currency::desdeEntero(p_lngPaso));
        clsGestorProgreso->strProcesoEnCurso(plataforma::Trim(strMensaje(p_strMensaje)));
        // The detail (what is being printed, for whom) goes on the lower line.
        clsGestorProgreso->strProcesoGeneral(
            p_strDetalle.empty() ? std::string()
                                 : plataforma::Trim(strMensaje(p_strDetalle)) + " " + p_strReferencia);
        return true;
    });
}

// Prints one label for each disk, for the presenter or for the first declarant. The values common
// to all of them are laid out once and the disk number inside the loop. A field that fails makes
// the result false, but the labels still print.
bool clsPresentacion::booImprimirEtiquetas(bool p_booPresentador,
                                           papel::ClsProcesadorImpresion& p_ProcesadorImpresion)
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("Imprimir Etiquetas", cuerpo) && ok; };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    // DEC917 and ETIQUETA are created for this call alone, so the DEC917 that the cover sheets
    // share in colOtros is not touched.
    Coleccion locales;
    const std::string persona = p_booPresentador ? "PRESENTADOR" : "DECLARANTE";
    moldes::PValoresObjeto valoresPersona;
    paso([&] {
        for (const char* nombre : {"DEC917", "ETIQUETA"}) {
            auto instancia = plataforma::NuevaColeccion();
            if (!gestor.booCrearObjeto(nombre, *instancia))
                return false;
            locales.Add(instancia, nombre);
        }
        Coleccion& origen = p_booPresentador ? objPresentador->colValores()
                                             : colDeclaraciones.front()->objDeclarante().colValores();
        valoresPersona = origen.Item(persona).Como<Coleccion>();
        return valoresPersona != nullptr;
    });
    // Tested before the two Instancia calls below: these stand outside paso, and a missing object
    // would throw out of the method.
    if (!valoresPersona || locales.Count() < 2)
        return false;
    moldes::ValoresObjeto& dec917 = Instancia(locales, "DEC917");
    moldes::ValoresObjeto& etiqueta = Instancia(locales, "ETIQUETA");
    paso([&] { return gestor.AsignarValor("ETIQUETA", "SELLO_ELECTRONICO", strSelloElectronico, etiqueta); });
    int32_t ejercicio = 0, num = 0;
    std::string siglas, via, escalera, piso, puerta;
    paso([&] {
        gestor.RecuperarValor(persona, "EJERCICIO", ejercicio, *valoresPersona);
        gestor.RecuperarValor(persona, "SIGLAS", siglas, *valoresPersona);
        gestor.RecuperarValor(persona, "VIA", via, *valoresPersona);
        gestor.RecuperarValor(persona, "NUM", num, *valoresPersona);
        gestor.RecuperarValor(persona, "ESCALERA", escalera, *valoresPersona);
        gestor.RecuperarValor(persona, "PISO", piso, *valoresPersona);
        gestor.RecuperarValor(persona, "PUERTA", puerta, *valoresPersona);
        return gestor.AsignarValor("ETIQUETA", "EJERCICIO", ejercicio, etiqueta);
    });
    paso([&] {
        // The address is stored whether it fits or not. One that does not fit turns the result
        // false, yet the label is printed with the street whole.
        bool cabe = true;
        const std::string domicilio = strDomicilioCorto(siglas, via, num, escalera, piso, puerta, cabe);
        return gestor.AsignarValor("ETIQUETA", "DOMICILIO_CORTO", domicilio, etiqueta) && cabe;
    });
    paso([&] {
        // The two counts come from different fields for each kind of person, and the label shows
        // one more than their sum: 40 relations and 3 declarants give 44.
        int32_t a = 0, b = 0;
        gestor.RecuperarValor(persona, p_booPresentador ? "TOT_RELACIONES" : "NUM_OPER_INTRA", a,
                              *valoresPersona);
        gestor.RecuperarValor(persona, p_booPresentador ? "TOT_DECLARANTES" : "NUM_OPER_INTRA_REC", b,
                              *valoresPersona);
        return gestor.AsignarValor("ETIQUETA", "TOTAL_REGISTROS", static_cast<int32_t>(a + b + 1), etiqueta);
    });
    // The division below is between floating numbers and would not raise an error by itself, so a
    // count of no disks is reported here as a division by zero before the printer is opened.
    if (m_intTotalDiscos <= 0) {
        plataforma::Informar(plataforma::DescripcionError(plataforma::errDivisionCero), "Imprimir Etiquetas");
        return false;
    }
    // The share of the bar for one disk, rounded: three disks give 33 each and leave the bar at
    // 99.
    const int32_t progreso = plataforma::CLng(100.0 / m_intTotalDiscos);
    p_ProcesadorImpresion.booInicializarImpresora();
    for (int16_t n = 1; n <= m_intTotalDiscos; ++n) {
        ActualizarVentanaProgreso("401", progreso, "403", "");
        paso([&] {
            gestor.AsignarValor("ETIQUETA", "DISCO_DE_DISCOS",
                                std::to_string(n) + "/" + std::to_string(m_intTotalDiscos), etiqueta);
            // The map is built again for every disk because DISCO_DE_DISCOS changes, as in "1/3",
            // "2/3", "3/3".
            moldes::MAC mapa;
            gestor.booObtenerMAC_IMP(*valoresPersona, persona, mapa);
            gestor.booObtenerMAC_IMP(dec917, "DEC917", mapa);
            gestor.booObtenerMAC_IMP(etiqueta, "ETIQUETA", mapa);
            return booImprimirDocumento(p_ProcesadorImpresion, mapa,
                                        p_booPresentador ? kEtiquetaPresentador : kEtiquetaDeclarante,
                                        "Etiquetas Modelo 917");
        });
    }
    // Reached even when a label failed, so that the document opened by booInicializarImpresora
    // gets closed.
    p_ProcesadorImpresion.FinalizarDocumento();
    return ok;
}

} // namespace modimp::salidas

namespace modimp::salidas
{

// ---- Declarant form and barcodes -----------------------------------------------------------

bool clsPresentacion::booComplementaria(const std::string& p_strComplementaria)
{
    // Either case counts, but blanks do not: " C" is not a match, since nothing is trimmed here.
    return plataforma::UCase(p_strComplementaria) == "C";
}

// The complementary mark wins: "C" with "S" gives false here, and a blank with "s" gives true. The
// printed form and the Internet blocks both ask these two methods, so a declaration is marked the
// same way in both.
bool clsPresentacion::booSustitutiva(const std::string& p_strComplementaria,
                                     const std::string& p_strSustitutiva)
{
    return !booComplementaria(p_strComplementaria) && plataforma::UCase(p_strSustitutiva) == "S";
}

// The comparison is exact, so the callers trim the period first. "4T" gives message 291; a period
// that is not in the table, an empty one included, gives message 293.
std::string clsPresentacion::strTextoPeriodo(const std::string& p_strPeriodo) const
{
    static const std::pair<const char*, const char*> periodos[] = {
        {"1T", "288"}, {"2T", "289"}, {"3T", "290"}, {"4T", "291"}, {"0A", "292"}};
    for (const auto& [periodo, mensaje] : periodos)
        if (p_strPeriodo == periodo)
            return plataforma::Trim(strMensaje(mensaje));
    return plataforma::Trim(strMensaje("293"));
}

// booCalcularBMP just notes the name of the file it worked on, and the copy is made here once the
// outputs are done, so only the last one noted is copied. The name is emptied as it is taken,
// which makes the later calls from Terminar and the destructor do nothing.
void clsPresentacion::CopiarUltimoPDF()
{
    if (!m_strUltimoPDF.empty())
        CopiarFicheroPDF(std::exchange(m_strUltimoPDF, {}));
}

void clsPresentacion::CopiarFicheroPDF(const std::string& p_strFichero)
{
    // The copy is for people looking into a run; nothing reads it, so failures are passed over.
    plataforma::Callar(false, [&] {
        if (strCarpetaModulo.empty())
            return false;
        // Like the run's other copies, never written through a link planted under its name; but
        // made once a declaration and read by no one, it is not forced to the disk each time.
        // The previous copy goes first: a file renamed over another makes ext4 write the new
        // one's data out there and then, a millisecond or more for each declaration.
        const std::string copia = plataforma::UnirRuta(strCarpetaModulo, "KTBPDF.txt");
        std::error_code ec;
        std::filesystem::remove(copia, ec);
        return plataforma::CopiarReemplazando(p_strFichero, copia, false);
    });
}

// Prepares the barcode object for one declaration and gives it the compressed copy left by the
// check, if there is one. The entry is taken out of m_colComprimidos, so the data are moved
// instead of copied and serve once. DevolverAdelanto and TomarAdelanto put them back when they
// were not used up.
std::shared_ptr<anexos::clsPDF> clsPresentacion::NuevoPDF(iDeclaracion& p_Declaracion)
{
    auto pdf = std::make_shared<anexos::clsPDF>();
    // The pictures must outlast this object: the pages that show them print after booCalcularBMP
    // has let it go. After printing they go to m_colBMPLibres, which reuses or removes them.
    pdf->booBorrarBMPsCreados(false);
    // The limit of 8 and the format 58 must stay the same as in booCabeEnSimbolos and in the
    // counting threads. With other values a declaration could pass the check and then not fit when
    // it is printed.
    pdf->intNum_Maximo_Bloques(8);
    pdf->intFormato(58);
    pdf->strNF_Origen(p_Declaracion.strFicheroPDF());
    if (auto guardado = m_colComprimidos.extract(pdf->strNF_Origen())) {
        const Comprimido& c = guardado.mapped();
        std::error_code ec;
        // The copy is used if the file still has the time and size noted when it was compressed.
        // Otherwise it is dropped with the entry and the object has to compress the file again.
        if (std::filesystem::last_write_time(pdf->strNF_Origen(), ec) == c.hora && !ec &&
            std::filesystem::file_size(pdf->strNF_Origen(), ec) == c.bytes && !ec)
            pdf->strComprimido(std::move(guardado.mapped().datos));
    }
    return pdf;
}

// Keeps a queue of drawing jobs for declarations that follow one another from p_lngIndice on, at
// most kAdelantos of them. With 3, 4 and 5 queued and p_lngIndice 5, the first two are given back
// and the filling goes on at 6.
void clsPresentacion::AdelantarSimbolos(size_t p_lngIndice)
{
    while (!m_colAdelantos.empty() && m_colAdelantos.front().indice < p_lngIndice)
        DevolverAdelanto();
    size_t siguiente = m_colAdelantos.empty() ? p_lngIndice : m_colAdelantos.back().indice + 1;
    for (; siguiente < p_lngIndice + kAdelantos && siguiente < colDeclaraciones.size(); ++siguiente) {
        Adelanto a;
        a.indice = siguiente;
        // The address is kept to recognise the declaration in TomarAdelanto; it is compared there
        // and not followed.
        a.declaracion = colDeclaraciones[siguiente].get();
        if (a.declaracion) {
            iDeclaracion& declaracion = *colDeclaraciones[siguiente];
            plataforma::Callar(false, [&] {
                // Looked up by the trimmed path, as AdelantarCuentas notes it. A file without a
                // kept copy gets no job, and the print does the whole work for it.
                const auto guardado = m_colComprimidos.find(plataforma::Trim(declaracion.strFicheroPDF()));
                if (guardado == m_colComprimidos.end())
                    return false;
                // A file written again since the check is left to the print, which compresses it again.
                std::error_code ec;
                if (std::filesystem::last_write_time(guardado->first, ec) != guardado->second.hora || ec ||
                    std::filesystem::file_size(guardado->first, ec) != guardado->second.bytes || ec)
                    return false;
                // Path, time and size are saved before NuevoPDF is called, because that call takes
                // the entry out of the map and guardado would then point at nothing.
                a.origen = guardado->first;
                a.comprimido.hora = guardado->second.hora;
                a.comprimido.bytes = guardado->second.bytes;
                a.pdf = NuevoPDF(declaracion);
                // The printer's deflation of each picture is made ahead too, as it is drawn.
                a.dibujado = std::async(std::launch::async, [pdf = a.pdf] {
                    return pdf->booDibujarAdelantado(
                        [](const plataforma::ImagenUnBit& imagen) { papel::AnticiparCompresion(imagen); });
                });
                return true;
            });
        }
        // Queued even when no job was made: the next index is worked out from the last entry, and
        // a gap here would make the same declaration be tried again.
        m_colAdelantos.push_back(std::move(a));
    }
}

// Takes the oldest job off the queue and puts its compressed copy back in m_colComprimidos, where
// NuevoPDF finds it for a later copy or for the print itself.
void clsPresentacion::DevolverAdelanto()
{
    if (m_colAdelantos.empty())
        return;
    // Taken off before anything can fail, so that the loops which call this until the queue is
    // empty come to an end.
    Adelanto a = std::move(m_colAdelantos.front());
    m_colAdelantos.pop_front();
    if (!a.pdf)
        return;
    plataforma::Callar(false, [&] {
        // The drawing thread uses the same object, so its data are not touched until it has
        // finished. With wait, unlike get, an error of the job is not thrown again, and the copy
        // is still recovered.
        if (a.dibujado.valid())
            a.dibujado.wait();
        a.comprimido.datos = a.pdf->strComprimido();
        m_colComprimidos.insert_or_assign(a.origen, std::move(a.comprimido));
        return true;
    });
}

void clsPresentacion::DevolverAdelantos()
{
    while (!m_colAdelantos.empty())
        DevolverAdelanto();
}

// Gives the object of this declaration already drawn, or nullptr, and booCalcularBMP then makes
// one of its own. The queue follows the order of printing, so entries in front of this declaration
// belong to others that were passed over.
std::shared_ptr<anexos::clsPDF> clsPresentacion::TomarAdelanto(const iDeclaracion& p_Declaracion)
{
    // Jobs of declarations passed over give their copies back.
    while (!m_colAdelantos.empty() && m_colAdelantos.front().declaracion != &p_Declaracion)
        DevolverAdelanto();
    if (m_colAdelantos.empty())
        return nullptr;
    Adelanto a = std::move(m_colAdelantos.front());
    m_colAdelantos.pop_front();
    if (!a.pdf)
        return nullptr;
    return plataforma::Callar(std::shared_ptr<anexos::clsPDF>(), [&]() -> std::shared_ptr<anexos::clsPDF> {
        // get waits for the drawing and throws its error again, if it had one; Callar turns that
        // into nullptr, and the print starts from the file.
        const bool dibujado = a.dibujado.valid() && a.dibujado.get();
        std::error_code ec;
        // A file written again since the check is compressed again, as without the job.
        if (std::filesystem::last_write_time(a.origen, ec) != a.comprimido.hora || ec ||
            std::filesystem::file_size(a.origen, ec) != a.comprimido.bytes || ec)
            return nullptr;
        if (dibujado)
            return a.pdf;
        // Drawn by the print itself, from the same copy.
        a.comprimido.datos = a.pdf->strComprimido();
        m_colComprimidos.insert_or_assign(a.origen, std::move(a.comprimido));
        return nullptr;
    });
}

// Makes the barcode pictures of one declaration and writes their file names into the PDF917
// instance, from which the barcode page takes them. booImprimirCaratulaDeclarante calls it for the
// administration's copy alone.
bool clsPresentacion::booCalcularBMP(iDeclaracion& p_Declaracion, moldes::ValoresObjeto& p_PDF917)
{
    return plataforma::Atrapar("Calcular BMP", [&] {
        // Asked before NuevoPDF, because a job that is turned down may put its compressed copy
        // back and NuevoPDF looks for it there.
        std::shared_ptr<anexos::clsPDF> adelantado = TomarAdelanto(p_Declaracion);
        m_strUltimoPDF = p_Declaracion.strFicheroPDF();
        const std::shared_ptr<anexos::clsPDF> pdf = adelantado ? adelantado : NuevoPDF(p_Declaracion);
        // Pictures of declarations already printed are offered for reuse, so a long run need not
        // create new files for each declaration. Those not used come back two lines below, before
        // the result is tested, so that a failure does not lose track of them.
        pdf->colFicherosLibres(std::move(m_colBMPLibres));
        const bool generado = pdf->booGenerar();
        m_colBMPLibres = pdf->colFicherosSinUsar();
        if (!generado)
            return false;
        bool ok = true;
        // Block 3 goes to PDF_BMP_03. Fields beyond the last block keep what the newly created
        // instance gave them, and the print looks for names that are not empty.
        for (int16_t i = 1; i <= pdf->intNum_Bloques(); ++i) {
            int16_t n = i;
            ok = clsGestorObjetos->AsignarValor("PDF917", "PDF_BMP_" + plataforma::Format(i, "00"),
                                                pdf->strNF_Bloque(n).CStr(), p_PDF917) &&
                 ok;
        }
        return ok;
    });
}

// Prints one copy of the form for every declaration, and in the administration's copy the barcode
// page as well. They all share the DEC917 instance of colOtros, so a field that depends on the
// declaration has to be set again on each turn or the previous one's value would be printed. Most
// failures of a field turn the result false and let the page print.
bool clsPresentacion::booImprimirCaratulaDeclarante(bool p_booAdministracion, const bool& p_booPresentador,
                                                    papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                                    const int32_t& p_lngPaso)
{
    const std::string titulo = "Imprimir caratula de Declarante con datos de operadores";
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar(titulo, cuerpo) && ok; };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    moldes::ValoresObjeto* dec917 = nullptr;
    paso([&] {
        // The instance is put in colOtros by booObtenerSalidas, which must have run its first
        // steps before this method is called.
        dec917 = &Instancia(colOtros, "DEC917");
        return true;
    });
    if (!dec917)
        return false;
    const auto poner = [&](const char* campo, const std::string& valor, moldes::ValoresObjeto& instancia,
                           const char* objeto = "DEC917") {
        paso([&] { return gestor.AsignarValor(objeto, campo, valor, instancia); });
    };
    // The three marks exclude each other. The presenter's sheet sets SOPORTE_COL_PRES in this same
    // instance, so it is cleared here; then a run with a presenter marks SOPORTE_COL_DECL and one
    // without marks SOPORTE_INDIVIDUAL.
    poner("SOPORTE_COL_PRES", "", *dec917);
    poner("SOPORTE_INDIVIDUAL", p_booPresentador ? "" : "X", *dec917);
    poner("SOPORTE_COL_DECL", p_booPresentador ? "X" : "", *dec917);
    poner("EJEMPLAR_ADMINISTRACION", p_booAdministracion ? "X" : "", *dec917);
    poner("EJEMPLAR_INTERESADO", p_booAdministracion ? "" : "X", *dec917);
    const std::string tituloPagina =
        p_booAdministracion ? "Ejemplar Administración Mod.917" : "Ejemplar Interesado Mod.917";
    poner("SELLO_ELECTRONICO", strSelloElectronico, *dec917);
    poner("VERSION", strVersion(), *dec917);

    const size_t total = colDeclaraciones.size();
    for (size_t i = 0; i < total; ++i) {
        iDeclaracion& declaracion = *colDeclaraciones[i];
        moldes::MAC mapa;
        // Holds the PDF917 instance for this turn. The plain pointer pdf917 relies on it, so it
        // must live until the barcode page has been printed.
        plataforma::Coleccion barras;
        moldes::ValoresObjeto* declarante = nullptr;
        paso([&] {
            declarante = &Instancia(declaracion.objDeclarante().colValores(), "DECLARANTE");
            return true;
        });
        // The failed step has already made ok false; this declaration is left out and the others
        // still print.
        if (!declarante)
            continue;
        std::string periodo, representante, nombre, complementaria, sustitutiva, soporte, localidad, mes;
        int32_t postal = 0, dia = 0, ano = 0;
        paso([&] {
            gestor.RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
            // Trimmed as on the cover sheet, so that both pages of one run name the same period.
            return gestor.AsignarValor("DEC917", "PERIODO_TEXTO", strTextoPeriodo(plataforma::Trim(periodo)),
                                       *dec917);
        });
        paso([&] {
            gestor.RecuperarValor("DECLARANTE", "NOMBRE_REPRESENTANTE_ADIC", representante, *declarante);
            gestor.RecuperarValor("DECLARANTE", "NOMBRE_DECLARANTE", nombre, *declarante);
            const bool conRepresentante = !representante.empty();
            // One of the two posts is blanked, in the declarant's own values, so that the form
            // shows the one of the person who signs. With a representative CARGO_EMPLEO is emptied
            // and the representative signs; without one CARGO_ADIC is emptied and the declarant's
            // name goes in.
            gestor.AsignarValor("DECLARANTE", conRepresentante ? "CARGO_EMPLEO" : "CARGO_ADIC", std::string(),
                                *declarante);
            return gestor.AsignarValor("DEC917", "FIRMA_PERSONA", conRepresentante ? representante : nombre,
                                       *dec917);
        });
        paso([&] {
            gestor.RecuperarValor("DECLARANTE", "COD_POSTAL_ADIC", postal, *declarante);
            // Kept as a number, a code loses its leading zero: 1005 is printed as "01005". A 0
            // means that there is none and leaves the field blank instead of "00000".
            return gestor.AsignarValor("DECLARANTE", "COD_POSTAL_AUXILIAR",
                                       postal == 0 ? std::string() : plataforma::Format(postal, "00000"),
                                       *declarante);
        });
        paso([&] {
            gestor.RecuperarValor("DECLARANTE", "DECL_COMPLEMENTARIA", complementaria, *declarante);
            gestor.RecuperarValor("DECLARANTE", "DECL_SUSTITUTIVA", sustitutiva, *declarante);
            gestor.RecuperarValor("DECLARANTE", "SOPORTE", soporte, *declarante);
            return true;
        });
        // As the Internet file marks them, so that every output of a run says the same: either
        // case, and a declaration marked both ways is complementary.
        const bool esComplementaria = booComplementaria(complementaria);
        poner("DEC_COMPLEMENTARIA", esComplementaria ? "X" : "", *dec917);
        poner("DEC_SUSTITUTIVA", booSustitutiva(complementaria, sustitutiva) ? "X" : "", *dec917);
        // "D" marks the disk; any other value, an empty one included, marks the tape.
        poner("SOPORTE_CINTA", soporte == "D" ? "" : "X", *dec917);
        poner("SOPORTE_DISCO", soporte == "D" ? "X" : "", *dec917);
        poner("SOPORTE_IMPRESO", "", *dec917);
        paso([&] {
            gestor.RecuperarValor("DECLARANTE", "FIRMA_LOCALIDAD_ADIC", localidad, *declarante);
            gestor.RecuperarValor("DECLARANTE", "FIRMA_FECHA_DIA_ADIC", dia, *declarante);
            gestor.RecuperarValor("DECLARANTE", "FIRMA_FECHA_MES_ADIC", mes, *declarante);
            gestor.RecuperarValor("DECLARANTE", "FIRMA_FECHA_ANO_ADIC", ano, *declarante);
            return gestor.AsignarValor("DEC917", "FECHA_IMPRESION",
                                       localidad + ", " + std::to_string(dia) + " de " + mes + " de " +
                                           std::to_string(ano),
                                       *dec917);
        });
        ActualizarVentanaProgreso(p_booAdministracion ? "406" : "402", p_lngPaso, "403",
                                  declaracion.strReferencia());
        moldes::ValoresObjeto* pdf917 = nullptr;
        // Created for both kinds of copy but filled for the administration's alone. If it cannot
        // be created, pdf917 stays null and the form prints without its barcode page.
        paso([&] {
            auto instancia = plataforma::NuevaColeccion();
            if (!gestor.booCrearObjeto("PDF917", *instancia))
                return false;
            barras.Add(instancia, "PDF917");
            pdf917 = instancia.get();
            return true;
        });
        // Symbols that fail make the result false, and the form itself is still printed.
        if (p_booAdministracion && pdf917 && !booCalcularBMP(declaracion, *pdf917))
            ok = false;
        // The next declaration's symbols are drawn while this one's pages print.
        if (p_booAdministracion)
            AdelantarSimbolos(i + 1);
        // The declarant's values and DEC917 go in first. The presenter's are added after them with
        // AddSiNoExiste, so a presenter's field does not replace one that is already there under
        // the same name.
        paso([&] {
            gestor.booObtenerMAC_IMP(*declarante, "DECLARANTE", mapa);
            gestor.booObtenerMAC_IMP(*dec917, "DEC917", mapa);
            if (objPresentador)
                if (auto presentador = objPresentador->colValores().Buscar("PRESENTADOR"))
                    if (auto valores = presentador->Como<plataforma::Coleccion>()) {
                        moldes::MAC delPresentador;
                        gestor.booObtenerMAC_IMP(*valores, "PRESENTADOR", delPresentador);
                        // The taxpayer's copy leaves the presenter's fields blank, by name, so
                        // that no field of the form goes without its value.
                        for (long k = 1; k <= delPresentador.Count(); ++k)
                            mapa.AddSiNoExiste(p_booAdministracion ? delPresentador.Item(k)
                                                                   : plataforma::Variant(std::string()),
                                               delPresentador.Clave(k));
                    }
            if (p_booAdministracion && pdf917)
                gestor.booObtenerMAC_IMP(*pdf917, "PDF917", mapa);
            return true;
        });
        booImprimirDocumento(p_ProcesadorImpresion, mapa, kPaginaDeclarante, tituloPagina);
        if (p_booAdministracion && pdf917) {
            std::string primera;
            gestor.RecuperarValor("PDF917", "PDF_BMP_01", primera, *pdf917);
            // The first picture tells whether there are any: without it the barcode page is not
            // printed and no file is handed on.
            if (!primera.empty()) {
                booImprimirDocumento(p_ProcesadorImpresion, mapa, kPaginaBarras, tituloPagina);
                // Done after the page has gone to the printer object. Handed on earlier, a picture
                // could be written over by the next declaration before it was printed.
                for (int n = 1; n <= 8; ++n) {
                    std::string imagen;
                    gestor.RecuperarValor("PDF917", "PDF_BMP_" + plataforma::Format(n, "00"), imagen,
                                          *pdf917);
                    if (!imagen.empty())
                        m_colBMPLibres.push_back(imagen);
                }
            }
        }
    }
    return ok;
}

} // namespace modimp::salidas

namespace modimp::salidas
{

// ---- Presenter cover sheet and the printed outputs -----------------------------------------

bool clsPresentacion::booImprimirCaratulaPresentador(bool& p_booAdministracion,
                                                     papel::ClsProcesadorImpresion& p_ProcesadorImpresion)
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) {
        ok = plataforma::Atrapar(" Imprimir Caratula del Presentador", cuerpo) && ok;
    };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    moldes::ValoresObjeto* dec917 = nullptr;
    moldes::ValoresObjeto* presentador = nullptr;
    paso([&] {
        // Both instances are needed before any field is set; without one of them the sheet is not
        // printed and the caller gets false.
        dec917 = &Instancia(colOtros, "DEC917");
        presentador = &Instancia(objPresentador->colValores(), "PRESENTADOR");
        return true;
    });
    if (!dec917 || !presentador)
        return false;
    const auto poner = [&](const char* campo, const std::string& valor) {
        paso([&] { return gestor.AsignarValor("DEC917", campo, valor, *dec917); });
    };
    // These fields are the declarant form's, written in the same instance. From the second copy
    // on, they still hold the marks of the last declaration printed, so they are blanked before
    // the sheet is laid out.
    for (const char* vacio : {"DEC_COMPLEMENTARIA", "DEC_SUSTITUTIVA", "SOPORTE_INDIVIDUAL",
                              "SOPORTE_COL_DECL", "SOPORTE_CINTA", "SOPORTE_IMPRESO"})
        poner(vacio, "");
    poner("EJEMPLAR_ADMINISTRACION", p_booAdministracion ? "X" : "");
    poner("EJEMPLAR_INTERESADO", p_booAdministracion ? "" : "X");
    poner("SOPORTE_COL_PRES", "X");
    poner("SOPORTE_DISCO", "X");
    const std::string titulo =
        p_booAdministracion ? "Ejemplar Administración Mod.917" : "Ejemplar Interesado Mod.917";
    paso([&] {
        std::string representante;
        gestor.RecuperarValor("PRESENTADOR", "NOMBRE_REPRESENTANTE", representante, *presentador);
        // A name of blanks alone counts as no representative. The post that does not apply is
        // emptied in the presenter's own values, as on the declarant form.
        gestor.AsignarValor("PRESENTADOR",
                            plataforma::Trim(representante).empty() ? "CARGO_ADIC" : "CARGO_EMPLEO",
                            std::string(), *presentador);
        return gestor.AsignarValor("DEC917", "FIRMA_PERSONA", representante, *dec917);
    });
    paso([&] {
        std::string localidad, mes;
        int32_t dia = 0, ano = 0;
        gestor.RecuperarValor("PRESENTADOR", "FIRMA_LOCALIDAD_ADIC", localidad, *presentador);
        gestor.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_DIA_ADIC", dia, *presentador);
        gestor.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_MES_ADIC", mes, *presentador);
        gestor.RecuperarValor("PRESENTADOR", "FIRMA_FECHA_ANO_ADIC", ano, *presentador);
        return gestor.AsignarValor(
            "DEC917", "FECHA_IMPRESION",
            localidad + ", " + std::to_string(dia) + " de " + mes + " de " + std::to_string(ano), *dec917);
    });
    paso([&] {
        int32_t provincia = 0;
        gestor.RecuperarValor("PRESENTADOR", "COD_PROVINCIA", provincia, *presentador);
        std::string descripcion;
        // A province without an entry fails the sheet without a message; it still prints. The data
        // file carries no province, so an absent one (0) is no failure.
        if (provincia != 0 && clsListaProvincias && !clsListaProvincias(provincia, descripcion))
            ok = false;
        return true;
    });
    paso([&] {
        int32_t postal = 0;
        gestor.RecuperarValor("PRESENTADOR", "COD_POSTAL_ADIC", postal, *presentador);
        return gestor.AsignarValor("PRESENTADOR", "COD_POSTAL_AUXILIAR",
                                   postal == 0 ? std::string() : plataforma::Format(postal, "00000"),
                                   *presentador);
    });
    paso([&] {
        std::string periodo;
        gestor.RecuperarValor("PRESENTADOR", "PERIODO", periodo, *presentador);
        // Trimmed because strTextoPeriodo compares exactly; a padded "4T " would otherwise get the
        // text for an unknown period.
        return gestor.AsignarValor("DEC917", "PERIODO_TEXTO", strTextoPeriodo(plataforma::Trim(periodo)),
                                   *dec917);
    });
    poner("SELLO_ELECTRONICO", strSelloElectronico);
    poner("VERSION", strVersion());
    moldes::MAC mapa;
    paso([&] {
        gestor.booObtenerMAC_IMP(*presentador, "PRESENTADOR", mapa);
        return gestor.booObtenerMAC_IMP(*dec917, "DEC917", mapa);
    });
    booImprimirDocumento(p_ProcesadorImpresion, mapa, kPaginaPresentador, titulo);
    return ok;
}

// Tells the printer object ahead which pages the run is going to need. It works from the
// parameters alone, so it can be called before the data are read. A failure is passed over, since
// the pages are asked for again when they are printed.
void clsPresentacion::AnticiparImpresos(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                        std::optional<bool> p_booPresentador) const
{
    plataforma::Callar(false, [&] {
        std::vector<std::string> paginas;
        const int16_t interesado = plataforma::CInt(plataforma::Val(strParametro("COP_INT")));
        const int16_t administracion = plataforma::CInt(plataforma::Val(strParametro("COP_ADM")));
        // Not yet known whether there is a presenter, the cover sheet is counted in and the labels
        // are left out, because which of the two label pages applies depends on the answer.
        const bool presentador = p_booPresentador.value_or(true);
        // With an Internet file asked for, or no copies of either kind, the list stays empty.
        if (plataforma::Trim(strParametro("F_INTERNET")).empty() && (interesado > 0 || administracion > 0)) {
            if (presentador)
                paginas.push_back(kPaginaPresentador);
            paginas.push_back(kPaginaDeclarante);
            if (administracion > 0) {
                paginas.push_back(kPaginaBarras);
                if (p_booPresentador.has_value())
                    paginas.push_back(presentador ? kEtiquetaPresentador : kEtiquetaDeclarante);
            }
        }
        p_ProcesadorImpresion.AnticiparPaginas(paginas);
        return true;
    });
}

// Prints in a fixed order: the interested party's copies, the administration's with its barcodes,
// then the labels. A part that fails makes the result false and the next one still prints. The
// jobs drawn ahead and the last barcode file are settled between the copies and the labels, which
// need neither.
bool clsPresentacion::booObtenerSalidas(papel::ClsProcesadorImpresion& p_ProcesadorImpresion)
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("Obtener Salidas", cuerpo) && ok; };
    const auto progresoCero = [&] {
        plataforma::Callar(false, [&] {
            if (clsGestorProgreso)
                clsGestorProgreso->curProgreso(plataforma::Currency());
            return true;
        });
    };
    progresoCero();
    ActualizarVentanaProgreso("404", 0, "", "");
    int16_t interesado = 0, administracion = 0;
    paso([&] {
        interesado = plataforma::CInt(plataforma::Val(strParametro("COP_INT")));
        // At most one copy for the administration, whatever COP_ADM says: 3 gives 1. The
        // interested party's number is taken as it stands.
        administracion = std::min<int16_t>(plataforma::CInt(plataforma::Val(strParametro("COP_ADM"))), 1);
    });
    paso([&] {
        // One DEC917 serves all the sheets of the run, and one left by an earlier call is used
        // again.
        if (!colOtros.Existe("DEC917")) {
            auto instancia = plataforma::NuevaColeccion();
            if (!clsGestorObjetos->booCrearObjeto("DEC917", *instancia))
                return false;
            colOtros.Add(instancia, "DEC917");
        }
        return true;
    });
    // Stays true if the test itself fails. It decides whether the cover sheet is printed, which
    // marks the forms carry and whose label is made.
    bool presentador = true;
    plataforma::Callar(false, [&] {
        presentador = objPresentador && !objPresentador->colRegistros().empty();
        return true;
    });
    AnticiparImpresos(p_ProcesadorImpresion, presentador);
    int32_t progreso = 0;
    // The share of one sheet: 4 declarations and the cover in 2 copies give 100 / (5 * 2), that is
    // 10. The test keeps the divisor from being 0.
    if (interesado > 0)
        progreso =
            plataforma::CLng(100.0 / ((static_cast<double>(colDeclaraciones.size()) + 1) * interesado));
    ActualizarVentanaProgreso("402", 0, "", "");
    // Prints the given number of copies as one document. The printer is opened and closed just
    // when there is at least one, so a number of 0 does not leave an empty document.
    const auto copias = [&](int16_t numero, bool esAdministracion, const char* mensaje) {
        if (numero >= 1)
            p_ProcesadorImpresion.booInicializarImpresora();
        for (int16_t n = 1; n <= numero; ++n) {
            // The first symbols start to be drawn while the cover sheet prints; after that,
            // booImprimirCaratulaDeclarante keeps the queue filled as it goes.
            if (esAdministracion)
                AdelantarSimbolos(0);
            ActualizarVentanaProgreso(mensaje, progreso, "403", "");
            bool copia = esAdministracion;
            if (presentador && !booImprimirCaratulaPresentador(copia, p_ProcesadorImpresion))
                ok = false;
            if (!booImprimirCaratulaDeclarante(esAdministracion, presentador, p_ProcesadorImpresion,
                                               progreso))
                ok = false;
        }
        if (numero > 0)
            p_ProcesadorImpresion.FinalizarDocumento();
    };
    copias(interesado, false, "402");
    progresoCero();
    ActualizarVentanaProgreso("406", progreso, "", "");
    copias(administracion, true, "406");
    // Jobs not taken give their compressed copies back here, and the call waits for the threads
    // that are still drawing.
    DevolverAdelantos();
    CopiarUltimoPDF();
    progresoCero();
    ActualizarVentanaProgreso("401", 0, "", "");
    // The labels go with the administration's copy: with no such copy none are printed.
    if (administracion > 0 && !booImprimirEtiquetas(presentador, p_ProcesadorImpresion))
        ok = false;
    return ok;
}

} // namespace modimp::salidas

namespace modimp::salidas
{

// ---- Checks --------------------------------------------------------------------------------

void clsPresentacion::AgregarError(const std::string& p_strCodigo, const std::string& p_strReferencia,
                                   plataforma::Coleccion& p_colErrores)
{
    // The text of type "GRV" in the run's language, or an empty one without a message manager; the
    // code still tells which error it is.
    const std::string texto =
        clsGestorMensajes
            ? plataforma::Trim(clsGestorMensajes->strMensaje(p_strCodigo, "GRV", strParametro("IDIOMA")))
            : std::string();
    if (clsGestorErrores) {
        clsGestorErrores->booActualizarColeccionErrores(0, p_strCodigo, "GRV", texto, p_strReferencia,
                                                        p_colErrores);
        return;
    }
    // Without an error manager the entry still reaches the collection, in its shape.
    auto error = plataforma::NuevaColeccion();
    error->Add(int16_t{0}, "CORRELATIVO");
    error->Add(p_strCodigo, "CODIGO");
    error->Add(std::string("GRV"), "TIPO");
    error->Add(texto, "DESCRIPCION");
    error->Add(p_strReferencia, "REFERENCIA");
    p_colErrores.Add(error);
}

// Puts the tax number of each declaration in a collection that refuses a key it already has. The
// answer is false when a number is repeated or when one cannot be read, and booValidar reports
// both cases with the same code. All the declarations are gone through, even after a failure.
bool clsPresentacion::booAgregarNifsDeclarantes()
{
    plataforma::Coleccion nifs;
    bool ok = true;
    for (const auto& declaracion : colDeclaraciones)
        ok = plataforma::Callar(false,
                                [&] {
                                    std::string nif;
                                    declaracion->objDeclarante().Leer([&](const Coleccion& valores) {
                                        clsGestorObjetos->RecuperarValor("DECLARANTE", "NIF_DECLARANTE", nif,
                                                                         *valores.Item(1).Como<Coleccion>());
                                    });
                                    // Trimmed and in capitals before it becomes the key, so " 12a"
                                    // and "12A" count as the same number.
                                    nif = plataforma::UCase(plataforma::Trim(nif));
                                    return nifs.AddSiNoExiste(nif, nif);
                                }) &&
             ok;
    return ok;
}

// Checks a presentation with a presenter: no repeated declarants first, then the presenter's two
// totals against what was read. The errors go to p_colErrores with the presenter's reference.
bool clsPresentacion::booValidar(plataforma::Coleccion& p_colErrores)
{
    bool ok = true;
    const std::string referencia = objPresentador ? objPresentador->strReferencia() : std::string();
    if (!booAgregarNifsDeclarantes()) {
        ok = false;
        AgregarError("864", referencia, p_colErrores);
    }
    // With a repeated or unreadable number the totals are not compared, so error 864 comes alone.
    if (!ok)
        return false;
    ok = plataforma::Atrapar("Validar Presentacion", [&] {
        int32_t declarantes = 0, relaciones = 0;
        moldes::ValoresObjeto& presentador = Instancia(objPresentador->colValores(), "PRESENTADOR");
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_DECLARANTES", declarantes, presentador);
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_RELACIONES", relaciones, presentador);
        // Added up in 64 bits: the total of many declarations could pass the range of the 32-bit
        // field it is compared with.
        int64_t operadores = 0;
        for (const auto& declaracion : colDeclaraciones)
            operadores += declaracion->lngTotalOperadores();
        bool bien = true;
        // Both totals are compared even if the first is wrong, so one run can report 846 and 847
        // together.
        if (static_cast<int64_t>(colDeclaraciones.size()) != declarantes) {
            bien = false;
            AgregarError("846", referencia, p_colErrores);
        }
        if (operadores != relaciones) {
            bien = false;
            AgregarError("847", referencia, p_colErrores);
        }
        return bien;
    });
    return ok;
}

// Checks that the declarations share the exercise and the period of the first one, then that this
// pair is accepted. No declarations at all is not an error.
bool clsPresentacion::booValidarEjercicioPeriodoXML(plataforma::Coleccion& p_colErrores)
{
    return plataforma::Atrapar("ValidarModeloEjercicioPeriodo", [&] {
        if (colDeclaraciones.empty())
            return true;
        bool ok = true;
        const auto leer = [&](iDeclaracion& d, int32_t& ejercicio, std::string& periodo) {
            moldes::ValoresObjeto& declarante = Instancia(d.objDeclarante().colValores(), "DECLARANTE");
            clsGestorObjetos->RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, declarante);
            clsGestorObjetos->RecuperarValor("DECLARANTE", "PERIODO", periodo, declarante);
        };
        int32_t ejercicioRef = 0;
        std::string periodoRef;
        leer(*colDeclaraciones.front(), ejercicioRef, periodoRef);
        std::string referencia;
        for (const auto& declaracion : colDeclaraciones) {
            int32_t ejercicio = 0;
            std::string periodo;
            leer(*declaracion, ejercicio, periodo);
            // Kept after the loop: the two rules below concern the whole file, and their errors
            // carry the reference of the last declaration.
            referencia = declaracion->strReferencia();
            if (ejercicio != ejercicioRef) {
                ok = false;
                AgregarError("866", referencia, p_colErrores);
            }
            if (plataforma::UCase(plataforma::Trim(periodo)) != periodoRef) {
                ok = false;
                AgregarError("865", referencia, p_colErrores);
            }
        }
        // The rules below look at one exercise and one period, which stand for all the
        // declarations only once they agree.
        if (!ok)
            return false;
        const std::string p = plataforma::Trim(periodoRef);
        if (ejercicioRef == 2002) {
            AgregarError("870", referencia, p_colErrores);
            return false;
        }
        // Before 2004 just the yearly period and the last quarter pass: 2003 with "1T" gives 871
        // and 2003 with "4T" is accepted. From 2004 on this test lets any period through.
        if (ejercicioRef < kEjercicioEdicion && p != "0A" && p != "4T") {
            AgregarError("871", referencia, p_colErrores);
            return false;
        }
        return true;
    });
}

} // namespace modimp::salidas

namespace modimp::salidas
{

// ---- Barcode header and the Internet sheet -------------------------------------------------

bool clsPresentacion::booAsignarValoresPorDefecto()
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("", cuerpo) && ok; };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    // The collection holds the header of one declaration at a time; the old one goes before the
    // new instance is added under the same name.
    colPDF.Clear();
    auto cabecera = plataforma::NuevaColeccion();
    const auto poner = [&](const char* campo, const plataforma::Variant& valor) {
        paso([&] { return gestor.AsignarValor("PDF917", campo, valor, *cabecera); });
    };
    const auto hoy = [] {
        const plataforma::Fecha f = plataforma::Reloj::Hoy();
        // The date as a single number, year first: 5 March 2004 is 20040305.
        return static_cast<int32_t>(f.anio() * 10000 + f.mes() * 100 + f.dia());
    };
    const auto fecha = [&](int32_t dia) { poner("FECHA_PRESENTACION", dia); };
    // Asked for every declaration; what it sets but the date holds while the parameters it
    // reads stay as they are.
    const bool internet = !plataforma::Trim(strParametro("F_INTERNET")).empty();
    // Whether the output is for the Internet and the language are the two parameters that change
    // the fixed fields, so they make the key: "IE" and "PE" need different headers.
    const std::string clave = (internet ? "I" : "P") + strParametro("IDIOMA");
    if (m_colCabeceraPDF && m_colCabeceraPDF->first == clave) {
        *cabecera = m_colCabeceraPDF->second;
        colPDF.Add(cabecera, "PDF917");
        // The kept header carries the day it was made. A run that goes past midnight gets the new
        // date in the copy handed out, while the kept one stays unchanged and the comparison is
        // made again on the next call.
        if (const int32_t dia = hoy(); dia != m_intFechaCabeceraPDF) {
            fecha(dia);
        }
        return ok;
    }
    if (!gestor.booCrearObjeto("PDF917", *cabecera))
        return false;
    colPDF.Add(cabecera, "PDF917");
    // A flag that cannot be read counts as set. One that was read holds for the run: this is
    // asked for every declaration, and the parameter file is read again for each answer.
    bool ktb = m_booKtbLeido.value_or(true);
    if (!m_booKtbLeido) {
        paso([&] {
            ktb = clsGestorParametros->BooKtb();
            // Stored after a successful read: if BooKtb raises an error nothing is kept, the
            // header goes out with the flag as set and the next call asks again.
            m_booKtbLeido = ktb;
            return true;
        });
    }
    poner("ORIGEN_GRABACION_PDF", std::string(ktb ? "1" : "2"));
    paso([&] {
        std::string idioma;
        gestor.RecuperarValor("PDF917", "IDIOMA", idioma, *cabecera);
        // A language already in the object is kept if it is "E" and becomes "C" if it is anything
        // else; a blank one takes the parameter's.
        if (plataforma::Trim(idioma).empty())
            idioma = strParametro("IDIOMA");
        else if (plataforma::Trim(idioma) != "E")
            idioma = "C";
        return gestor.AsignarValor("PDF917", "IDIOMA", idioma, *cabecera);
    });
    const int32_t dia = hoy();
    fecha(dia);
    poner("ORIGEN_GRABACION", std::string(internet ? "2" : "3"));
    // For the Internet the letter and the number next to it read INTERNET together, "I" and
    // "NTERNET".
    poner("LETRA_CAJA", std::string(internet ? "I" : "G"));
    poner("NUMERO_CAJA", std::string(internet ? "NTERNET" : "9999999"));
    poner("VERSION", plataforma::Format(VersionMayor(), "00"));
    poner("SUBVERSION", plataforma::Format(VersionMenor(), "00"));
    // One that could not be laid out whole is laid out again the next time, as before.
    if (ok && m_booKtbLeido) {
        // One header is kept, so a change of output or language replaces it. It is stored as a
        // copy, and what is later written into the instance in colPDF does not reach it.
        m_colCabeceraPDF.emplace(clave, *cabecera);
        m_intFechaCabeceraPDF = dia;
    }
    return ok;
}

// Prints the sheet that goes with the Internet file: its name, date and size and the totals left
// in INTERNET by booObtenerDatosInternet. The file must already be written, since its date and
// size are read from the disk.
bool clsPresentacion::booImprimirHojaInternet(papel::ClsProcesadorImpresion& p_clsProcesadorImpresion)
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) {
        ok = plataforma::Atrapar("Imprimir Hoja Internet", cuerpo) && ok;
    };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    const std::string fichero = strParametro("F_INTERNET");
    // Two names: the date and size come from the file as it was written, while the sheet shows the
    // final name when there is one.
    const std::string mostrado = strFicheroInternetFinal.empty() ? fichero : strFicheroInternetFinal;
    moldes::ValoresObjeto* internet = nullptr;
    paso([&] {
        internet = &Instancia(colInternet, "INTERNET");
        return true;
    });
    if (!internet)
        return false;
    // The path is shortened to the length that the field itself has, so a change in the field's
    // definition needs no change here.
    const long longitud = gestor.lngNumero("INTERNET", "XML_NOM_FIC_AJUSTADO");
    paso([&] { return gestor.AsignarValor("INTERNET", "XML_FIC_NOM", mostrado, *internet); });
    paso([&] {
        return gestor.AsignarValor("INTERNET", "XML_NOM_FIC_AJUSTADO", strAjustarRuta(mostrado, longitud),
                                   *internet);
    });
    paso([&] {
        struct stat datos {
        };
        // A missing file is raised as an error so that paso reports it; the sheet is then not
        // printed.
        if (::stat(fichero.c_str(), &datos) != 0)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado, "No se encuentra " + fichero);
        const std::time_t t = datos.st_mtime;
        std::tm local{};
        localtime_r(&t, &local);
        // The system counts years from 1900 and months from 0, so 104 and 2 stand for March 2004.
        const auto fecha =
            plataforma::Fecha::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        return gestor.AsignarValor("INTERNET", "XML_FIC_FECHA", plataforma::Format(fecha, "dd/mm/yyyy"),
                                   *internet);
    });
    paso([&] {
        const auto tamano = static_cast<double>(std::filesystem::file_size(fichero));
        return gestor.AsignarValor("INTERNET", "XML_FIC_TAM", plataforma::Format(tamano, "#,##0"), *internet);
    });
    paso([&] { return gestor.AsignarValor("INTERNET", "VERSION", strVersion(), *internet); });
    // Unlike the cover sheets, this one is not printed with a field missing.
    if (!ok)
        return false;
    bool cancelado = false;
    // A flag that cannot be read counts as not cancelled. A cancelled run leaves the sheet out and
    // still returns true, because nothing failed.
    plataforma::Callar(false, [&] {
        cancelado = clsGestorProgreso && clsGestorProgreso->booCancelado();
        return true;
    });
    if (cancelado)
        return true;
    moldes::MAC mapa;
    gestor.booObtenerMAC_IMP(*internet, "INTERNET", mapa);
    // These calls stand outside paso; an error in them goes up to booObtenerInternet, which
    // catches it.
    p_clsProcesadorImpresion.ImprimirPagina(mapa, "91703", "Modelo 917 - Hoja Internet", false);
    p_clsProcesadorImpresion.FinalizarDocumento();
    return true;
}

} // namespace modimp::salidas

namespace modimp::salidas
{

// ---- Internet run --------------------------------------------------------------------------

namespace
{

// Street text, and the address elements joined by blanks, of one person's instance.
struct Domicilio {
    std::string via, siglas, elementos;
};

// Reads one of the two addresses of a person: an empty suffix gives the main one and "_ADIC" the
// additional one. The street and its abbreviation stay apart because they go to different fields.
Domicilio LeerDomicilio(moldes::clsgestorObjetos& gestor, const std::string& objeto,
                        moldes::ValoresObjeto& valores, const std::string& sufijo)
{
    Domicilio d;
    gestor.RecuperarValor(objeto, "SIGLAS" + sufijo, d.siglas, valores);
    gestor.RecuperarValor(objeto, "VIA" + sufijo, d.via, valores);
    d.siglas = plataforma::Trim(d.siglas);
    d.via = plataforma::Trim(d.via);
    // Empty parts are passed over: "A", "", "3" and "B" give "A 3 B".
    for (const char* parte : {"LETRA", "ESCALERA", "PISO", "PUERTA"}) {
        std::string valor;
        gestor.RecuperarValor(objeto, parte + sufijo, valor, valores);
        if (!valor.empty())
            d.elementos += plataforma::Trim(valor) + " ";
    }
    // Removes the blank added after the last part, and those left by parts that held nothing but
    // blanks.
    while (!d.elementos.empty() && d.elementos.back() == ' ')
        d.elementos.pop_back();
    return d;
}

} // namespace

// The counts of the check, made by a few threads that keep at most kVentana declarations ahead
// of it, so that the compressed copies they hold wait only briefly.
struct clsPresentacion::CuentasAdelantadas {
    // One declaration's count goes through three marks: begun by a thread or by the check, done
    // once its result is written, and taken once the check has it. All but the declaration and the
    // path is read and written under the lock.
    struct Cuenta {
        const iDeclaracion* declaracion = nullptr;
        std::string origen;
        bool empezada = false;
        bool hecha = false;
        bool tomada = false;
        // True when the file's time and size could be read. Without them a later change could not
        // be noticed, so the compressed copy is not kept.
        bool conSello = false;
        int16_t bloques = 0;
        Comprimido comprimido;
    };
    static constexpr size_t kVentana = 8;
    static constexpr unsigned kHilos = 3;

    // Filled before the first thread starts and not resized afterwards, so that references and the
    // returned pointer stay good and the paths can be read without the lock.
    std::vector<Cuenta> cuentas;
    std::unordered_map<const iDeclaracion*, size_t> indices;
    // Guards the marks, the results and the three control values below. The files are read and
    // compressed outside it, or the threads would work one after the other.
    std::mutex cerrojo;
    std::condition_variable cambio;
    size_t siguiente = 0;  // the next one a thread takes
    size_t consumidas = 0; // the check has come this far
    bool parar = false;
    std::vector<std::thread> hilos;

    // The loop of each thread: wait for a count within the window, claim it and make it. With the
    // check at 4 and a window of 8, the threads go as far as 11 and wait there.
    void Trabajar()
    {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock l(cerrojo);
                cambio.wait(l, [&] {
                    // Done inside the condition because the check may have begun counts meanwhile;
                    // without it a thread would judge the window by one that is already taken.
                    Saltar();
                    return parar || siguiente >= cuentas.size() || siguiente < consumidas + kVentana;
                });
                // On a stop the counts not yet begun are left; nobody is going to ask for them.
                if (parar || siguiente >= cuentas.size())
                    return;
                // Claimed and marked under the same lock, so that no two threads make the same
                // count.
                i = siguiente++;
                cuentas[i].empezada = true;
            }
            Contar(i);
        }
    }

    // Past the counts the check has begun itself (under the lock).
    void Saltar()
    {
        while (siguiente < cuentas.size() && cuentas[siguiente].empezada)
            ++siguiente;
    }

    void Contar(size_t i)
    {
        const std::string& origen = cuentas[i].origen;
        Comprimido c;
        std::error_code ec;
        // The file's stamp before its data are read, as the check takes it.
        c.hora = std::filesystem::last_write_time(origen, ec);
        // An error on the time skips the size as well; ec then tells below that there is no stamp,
        // whichever of the two failed.
        if (!ec)
            c.bytes = std::filesystem::file_size(origen, ec);
        // The same format and limit as the check and the print. A count of 0 or less is not used
        // by booCabeEnSimbolos, which then counts the file again itself.
        const int16_t bloques = anexos::clsPDF::intContarSinAvisos(origen, 58, 8, c.datos);
        {
            const std::lock_guard l(cerrojo);
            Cuenta& cuenta = cuentas[i];
            cuenta.conSello = !ec;
            cuenta.bloques = bloques;
            cuenta.comprimido = std::move(c);
            cuenta.hecha = true;
        }
        // All are woken, since threads looking for room and the check waiting for a result share
        // this condition.
        cambio.notify_all();
    }

    // The count of this declaration, once made; nullptr when it has none (or gave it already).
    Cuenta* Tomar(const iDeclaracion& declaracion)
    {
        // Called by the check, in the order it goes through the declarations. It does useful work
        // while it waits, and each count is handed out once.
        std::unique_lock l(cerrojo);
        const auto p = indices.find(&declaracion);
        if (p == indices.end() || cuentas[p->second].tomada)
            return nullptr;
        const size_t i = p->second;
        // Moving the mark up to this declaration opens the window for threads that were waiting,
        // also when the check has passed over some.
        consumidas = std::max(consumidas, i);
        cambio.notify_all();
        // Rather than wait, the check makes a count no thread has begun: its own, or the next.
        while (!cuentas[i].hecha) {
            size_t j = i;
            // Its own count, if nobody has begun it, is made here. If a thread is on it, the next
            // free one is made instead, as long as that lies within the window; with none left,
            // the check just waits.
            if (cuentas[i].empezada) {
                Saltar();
                if (siguiente >= cuentas.size() || siguiente > i + kVentana)
                    break;
                j = siguiente++;
            }
            // Marked before the lock is released, so that no thread takes the same one while it is
            // being counted here.
            cuentas[j].empezada = true;
            l.unlock();
            Contar(j);
            l.lock();
        }
        cambio.wait(l, [&] { return cuentas[i].hecha; });
        cuentas[i].tomada = true;
        // This declaration is behind now, so the window moves one further and a waiting thread can
        // go on.
        consumidas = std::max(consumidas, i + 1);
        cambio.notify_all();
        // The caller may use the entry without the lock: it is done and taken, so neither the
        // threads nor a second call touch it again.
        return &cuentas[i];
    }

    ~CuentasAdelantadas()
    {
        {
            const std::lock_guard l(cerrojo);
            // Set under the lock: otherwise a thread that had just tested the condition could go
            // to sleep after the notice and the join would not end.
            parar = true;
        }
        cambio.notify_all();
        for (auto& h : hilos)
            h.join();
    }
};

// Starts the counting threads before the check goes through the declarations. If anything here
// fails, m_cuentas stays empty and booCabeEnSimbolos makes every count itself, with the same
// results.
void clsPresentacion::AdelantarCuentas()
{
    // The counts of an earlier set are ended first; their declarations may no longer be the ones
    // in the collection.
    TerminarCuentas();
    plataforma::Callar(false, [&] {
        auto cuentas = std::make_unique<CuentasAdelantadas>();
        for (const auto& d : colDeclaraciones) {
            // A repeated declaration gets one count: the table of indexes goes by its address.
            if (!d || cuentas->indices.count(d.get()))
                continue;
            // The position is noted just before the entry is appended, so the size of the vector
            // is its index.
            cuentas->indices.emplace(d.get(), cuentas->cuentas.size());
            CuentasAdelantadas::Cuenta c;
            c.declaracion = d.get();
            c.origen = plataforma::Trim(d->strFicheroPDF());
            cuentas->cuentas.push_back(std::move(c));
        }
        if (cuentas->cuentas.empty())
            return false;
        const unsigned hilos =
            std::min<unsigned>(CuentasAdelantadas::kHilos, static_cast<unsigned>(cuentas->cuentas.size()));
        // A thread that cannot be started leaves the counts to the others, or all to the check.
        for (unsigned n = 0; n < hilos; ++n)
            plataforma::Callar(false, [&] {
                // The threads start once the vector is complete. They keep the address of the
                // structure, which does not change when its owning pointer is moved into
                // m_cuentas.
                cuentas->hilos.emplace_back([c = cuentas.get()] { c->Trabajar(); });
                return true;
            });
        if (cuentas->hilos.empty())
            return false;
        m_cuentas = std::move(cuentas);
        return true;
    });
}

void clsPresentacion::TerminarCuentas()
{
    // Destroying the structure tells its threads to stop and joins them, so this waits for counts
    // under way. Without a set it does nothing.
    m_cuentas.reset();
}

// Says whether the declaration's file fits in the 8 symbols that the form allows, and leaves its
// compressed copy in m_colComprimidos for the print. A count made ahead is used when it is good;
// otherwise the file is counted here.
bool clsPresentacion::booCabeEnSimbolos(iDeclaracion& p_Declaracion)
{
    return plataforma::Atrapar("Calcular BMP", [&] {
        if (m_cuentas)
            if (CuentasAdelantadas::Cuenta* hecha = m_cuentas->Tomar(p_Declaracion);
                hecha && hecha->bloques > 0) {
                if (hecha->conSello)
                    m_colComprimidos.insert_or_assign(hecha->origen, std::move(hecha->comprimido));
                return true;
            }
        anexos::clsPDF pdf;
        pdf.intNum_Maximo_Bloques(8);
        pdf.intFormato(58);
        // Only the count: the pictures are drawn when the form is printed.
        pdf.strNF_Origen(p_Declaracion.strFicheroPDF());
        std::error_code ec;
        Comprimido c;
        // Taken before the file is read: if it is written again during the count, its time or size
        // no longer matches and NuevoPDF drops the copy.
        c.hora = std::filesystem::last_write_time(pdf.strNF_Origen(), ec);
        if (!ec)
            c.bytes = std::filesystem::file_size(pdf.strNF_Origen(), ec);
        if (pdf.intContarBloques() <= 0)
            return false;
        if (!ec) {
            // Kept just for files that fit and have a stamp, under the path by which NuevoPDF
            // looks for it.
            c.datos = pdf.strComprimido();
            m_colComprimidos.insert_or_assign(pdf.strNF_Origen(), std::move(c));
        }
        return true;
    });
}

// Fills the fields of the presenter's own block in a collective file. It writes in the same
// INTERNET and DEC917 instances that the declarations use later, so it must run before their loop
// and its block must be added before they change.
bool clsPresentacion::booCalcularPresentadorXML()
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) {
        ok = plataforma::Atrapar("Calcular Presentador XML", cuerpo) && ok;
    };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    paso([&] {
        moldes::ValoresObjeto& internet = Instancia(colInternet, "INTERNET");
        moldes::ValoresObjeto& dec917 = Instancia(colInternet, "DEC917");
        moldes::ValoresObjeto& presentador = Instancia(objPresentador->colValores(), "PRESENTADOR");
        const auto poner = [&](const char* campo, const plataforma::Variant& valor) {
            // Changes ok from inside the step. It is not lost, because paso reads ok after the
            // step has ended.
            if (!gestor.AsignarValor("INTERNET", campo, valor, internet))
                ok = false;
        };
        poner("XML_DISNIF_DECL", std::string());
        const Domicilio propio = LeerDomicilio(gestor, "PRESENTADOR", presentador, "");
        const Domicilio adicional = LeerDomicilio(gestor, "PRESENTADOR", presentador, "_ADIC");
        poner("XML_DOMI_DECL", propio.via);
        poner("XML_CODCALLE", propio.siglas);
        poner("XML_DOMI_PRES", adicional.via);
        poner("XML_CODCALLEP", adicional.siglas);
        poner("XML_ELEMS_DOMI_DECL", propio.elementos);
        poner("XML_ELEMS_DOMI_REP", adicional.elementos);
        // The two marks belong to the declarations; in the presenter's block they go as a blank.
        poner("XML_COMPLEMENTARIA_DECL", std::string(" "));
        poner("XML_SUSTITUTIVA", std::string(" "));
        gestor.AsignarValor("DEC917", "SOPORTE_COL_PRES", std::string("X"), dec917);
        gestor.AsignarValor("DEC917", "SOPORTE_COL_DECL", std::string(" "), dec917);
        gestor.AsignarValor("DEC917", "SOPORTE_INDIVIDUAL", std::string(" "), dec917);
        for (const char* cuenta :
             {"XML_CODENTIDAD_DECL", "XML_SUCURSAL_DECL", "XML_DC_DECL", "XML_CUENTA_DECL"})
            poner(cuenta, std::string());
        int32_t provincia = 0, relaciones = 0;
        gestor.RecuperarValor("PRESENTADOR", "COD_PROVINCIA", provincia, presentador);
        std::string descripcion;
        // A province that is not in the list leaves the field as it was and is no failure.
        if (clsListaProvincias && clsListaProvincias(provincia, descripcion))
            gestor.AsignarValor("PRESENTADOR", "PROVINCIA", descripcion, presentador);
        gestor.RecuperarValor("PRESENTADOR", "TOT_RELACIONES", relaciones, presentador);
        poner("XML_TOTAL_PERC", relaciones);
        poner("XML_TOTAL_DEC", static_cast<int32_t>(colDeclaraciones.size()));
    });
    return ok;
}

// Lays out the blocks of the Internet file and hands them one by one to the XML manager: the
// presenter's first if there are several declarations, then one for each of them. It also leaves
// in INTERNET the values that the printed sheet shows.
bool clsPresentacion::booObtenerDatosInternet()
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar(" Datos Internet", cuerpo) && ok; };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    const int32_t n = static_cast<int32_t>(colDeclaraciones.size());
    const int32_t pasoProgreso = n > 0 ? plataforma::CLng(100.0 / n) : 0;
    plataforma::Callar(false, [&] {
        if (clsGestorProgreso)
            clsGestorProgreso->curProgreso(plataforma::Currency());
        return true;
    });
    ActualizarVentanaProgreso("100", pasoProgreso, "", "");
    // A single declaration goes as an individual one: the heading takes its own values and no
    // presenter's block is made.
    const bool colectiva = n > 1;
    moldes::ValoresObjeto* internet = nullptr;
    moldes::ValoresObjeto* dec917 = nullptr;
    paso([&] {
        internet = &Instancia(colInternet, "INTERNET");
        dec917 = &Instancia(colInternet, "DEC917");
        // Every block carries the origin of the file and the run's stamp.
        gestor.AsignarValor("INTERNET", "XML_ORIGEN", strOrigenFichero(), *internet);
        gestor.AsignarValor("DEC917", "SELLO_ELECTRONICO", strSelloElectronico, *dec917);
    });
    if (!internet || !dec917 || colDeclaraciones.empty())
        return false;
    paso([&] {
        int32_t ejercicio = 0, total = 0;
        std::string nif, nombre, periodo;
        if (colectiva) {
            moldes::ValoresObjeto& presentador = Instancia(objPresentador->colValores(), "PRESENTADOR");
            gestor.RecuperarValor("PRESENTADOR", "EJERCICIO", ejercicio, presentador);
            gestor.RecuperarValor("PRESENTADOR", "NIF_PRESENTADOR", nif, presentador);
            gestor.RecuperarValor("PRESENTADOR", "NOMBRE_PRESENTADOR", nombre, presentador);
            gestor.RecuperarValor("PRESENTADOR", "TOT_RELACIONES", total, presentador);
            gestor.RecuperarValor("PRESENTADOR", "PERIODO", periodo, presentador);
            gestor.AsignarValor("INTERNET", "XML_IDENTIFICADOR", std::string("AURKEZLEA / PRESENTADOR"),
                                *internet);
            gestor.AsignarValor("INTERNET", "DESCTIPODECL_INTER", std::string("Taldekakoa / Colectiva"),
                                *internet);
            gestor.AsignarValor("INTERNET", "XML_TOTAL_DEC", n, *internet);
            gestor.AsignarValor("INTERNET", "XML_TOTAL_PERC", total, *internet);
        } else {
            moldes::ValoresObjeto& declarante =
                Instancia(colDeclaraciones.front()->objDeclarante().colValores(), "DECLARANTE");
            int32_t operaciones = 0, rectificaciones = 0;
            gestor.RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, declarante);
            gestor.RecuperarValor("DECLARANTE", "NIF_DECLARANTE", nif, declarante);
            gestor.RecuperarValor("DECLARANTE", "NOMBRE_DECLARANTE", nombre, declarante);
            gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA", operaciones, declarante);
            gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA_REC", rectificaciones, declarante);
            gestor.RecuperarValor("DECLARANTE", "PERIODO", periodo, declarante);
            // The presenter brings its total ready; for a single declarant it is the sum of the
            // operations and the rectifications.
            total = operaciones + rectificaciones;
            gestor.AsignarValor("INTERNET", "XML_IDENTIFICADOR", std::string("ATXIKITZAILEA / DECLARANTE"),
                                *internet);
            gestor.AsignarValor("INTERNET", "DESCTIPODECL_INTER", std::string("Banakoa / Individual"),
                                *internet);
        }
        gestor.AsignarValor("INTERNET", "XML_EJERCICIO", ejercicio, *internet);
        gestor.AsignarValor("INTERNET", "XML_NIF", nif, *internet);
        gestor.AsignarValor("INTERNET", "XML_NOMBRE", nombre, *internet);
        gestor.AsignarValor("INTERNET", "XML_LIT_PERIODO", strTextoPeriodo(plataforma::Trim(periodo)),
                            *internet);
        // These two keep the run's totals for the sheet. XML_TOTAL_DEC and XML_TOTAL_PERC cannot
        // serve, as the loop below sets them to 0 for every declaration.
        gestor.AsignarValor("INTERNET", "XML_TOTAL_DEC_IMP", n, *internet);
        gestor.AsignarValor("INTERNET", "XML_TOTAL_PERC_IMP", total, *internet);
    });
    if (colectiva) {
        moldes::MAC mapa;
        if (!booCalcularPresentadorXML())
            ok = false;
        std::vector<std::string> lineas;
        paso([&] {
            moldes::ValoresObjeto& presentador = Instancia(objPresentador->colValores(), "PRESENTADOR");
            gestor.booObtenerMAC_IMP(presentador, "PRESENTADOR", mapa, true);
            gestor.booObtenerMAC_IMP(*internet, "INTERNET", mapa);
            gestor.booObtenerMAC_IMP(*internet, "INTERNET", mapa, true);
            gestor.booObtenerMAC_IMP(*dec917, "DEC917", mapa);
            // A copy again, since the stored record is also the source of the diskette file, where
            // the support is "D".
            std::string copia = objPresentador->colRegistros().front();
            // The same origin as the diskette file's, never the parameter's raw text.
            const bool origen = clsProcesadorFicheros->booFTO_AsignarValor(copia, strOrigenFichero(),
                                                                           "ORIG_FICH_PRES", "", 0, "");
            const bool soporte = clsProcesadorFicheros->booFTO_AsignarValor(copia, "I", "SOPORTE", "", 0, "");
            lineas.push_back(copia);
            return origen && soporte;
        });
        clsGestorXML->AddDeclaracion(mapa, lineas, false);
    }
    for (const auto& declaracion : colDeclaraciones) {
        // Map and lines are new for each declaration, while INTERNET and DEC917 are shared; the
        // fields that vary are therefore all set, with a blank or an empty text when they do not
        // apply, so that nothing of the previous block stays.
        moldes::MAC mapa;
        std::vector<std::string> lineas;
        paso([&] {
            moldes::ValoresObjeto& declarante =
                Instancia(declaracion->objDeclarante().colValores(), "DECLARANTE");
            const Domicilio propio = LeerDomicilio(gestor, "DECLARANTE", declarante, "");
            const Domicilio adicional = LeerDomicilio(gestor, "DECLARANTE", declarante, "_ADIC");
            gestor.AsignarValor("INTERNET", "XML_DOMI_DECL", propio.via, *internet);
            gestor.AsignarValor("INTERNET", "XML_CODCALLE", propio.siglas, *internet);
            gestor.AsignarValor("INTERNET", "XML_DOMI_PRES", adicional.via, *internet);
            gestor.AsignarValor("INTERNET", "XML_CODCALLEP", adicional.siglas, *internet);
            gestor.AsignarValor("INTERNET", "XML_ELEMS_DOMI_DECL", propio.elementos, *internet);
            gestor.AsignarValor("INTERNET", "XML_ELEMS_DOMI_REP", adicional.elementos, *internet);
            std::string complementaria, sustitutiva;
            gestor.RecuperarValor("DECLARANTE", "DECL_COMPLEMENTARIA", complementaria, declarante);
            gestor.RecuperarValor("DECLARANTE", "DECL_SUSTITUTIVA", sustitutiva, declarante);
            const bool c = booComplementaria(complementaria);
            const bool s = booSustitutiva(complementaria, sustitutiva);
            gestor.AsignarValor("INTERNET", "XML_COMPLEMENTARIA_DECL", std::string(c ? "X" : " "), *internet);
            gestor.AsignarValor("INTERNET", "XML_SUSTITUTIVA", std::string(s ? "X" : " "), *internet);
            int32_t provincia = 0;
            gestor.RecuperarValor("DECLARANTE", "COD_PROV_DECLARANTE_ADIC", provincia, declarante);
            std::string descripcion;
            if (clsListaProvincias && clsListaProvincias(provincia, descripcion))
                gestor.AsignarValor("DECLARANTE", "PROVINCIA", descripcion, declarante);
            // The presenter's block may have left its mark here. From this point the block is a
            // declaration within a collective file or an individual one.
            gestor.AsignarValor("DEC917", "SOPORTE_COL_PRES", std::string(), *dec917);
            gestor.AsignarValor("DEC917", "SOPORTE_COL_DECL", std::string(colectiva ? "X" : ""), *dec917);
            gestor.AsignarValor("DEC917", "SOPORTE_INDIVIDUAL", std::string(colectiva ? "" : "X"), *dec917);
            gestor.AsignarValor("INTERNET", "XML_RDO", int32_t{5}, *internet);
            gestor.AsignarValor("INTERNET", "XML_TOTAL_DEC", int32_t{0}, *internet);
            gestor.AsignarValor("INTERNET", "XML_TOTAL_PERC", int32_t{0}, *internet);
            if (objPresentador)
                if (auto presentador = objPresentador->colValores().Buscar("PRESENTADOR"))
                    if (auto valores = presentador->Como<plataforma::Coleccion>())
                        gestor.booObtenerMAC_IMP(*valores, "PRESENTADOR", mapa);
            gestor.booObtenerMAC_IMP(declarante, "DECLARANTE", mapa);
            gestor.booObtenerMAC_IMP(*internet, "INTERNET", mapa);
            gestor.booObtenerMAC_IMP(*dec917, "DEC917", mapa);
            bool bien = true;
            LeerLineasDeTramo(
                declaracion->strFicheroDisco(), declaracion->lngInicioDisco(),
                declaracion->lngLongitudDisco(), [&](std::string_view bytes) {
                    // The work file holds the declaration's records as read, in Windows-1252.
                    std::string linea = plataforma::AnsiAUtf8(bytes);
                    if (linea.find_first_not_of(' ') == std::string::npos) // blanks only, as Trim has it
                        return true;
                    // Records of type "1" get the support "I"; the others go into the block as
                    // they were read.
                    if (clsProcesadorFicheros->strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, "") == "1")
                        bien = clsProcesadorFicheros->booFTO_AsignarValor(linea, "I", "SOPORTE", "", 0, "");
                    lineas.push_back(std::move(linea));
                    return ok && bien;
                });
            return bien;
        });
        clsGestorXML->AddDeclaracion(mapa, lineas, false);
        ActualizarVentanaProgreso("101", pasoProgreso, "", "");
    }
    return ok;
}

// Has the XML manager write the file from the blocks gathered before. Errors that it answers with
// a code become an entry in p_colErrores; an exception is reported by Atrapar. Either makes the
// result false.
bool clsPresentacion::booGenerarFicheroInternet(plataforma::Coleccion& p_colErrores)
{
    bool ok = true;
    const bool atrapado = plataforma::Atrapar("Generar Fichero Internet", [&] {
        const auto numero = static_cast<int16_t>(colDeclaraciones.size());
        moldes::ValoresObjeto& declarante =
            Instancia(colDeclaraciones.front()->objDeclarante().colValores(), "DECLARANTE");
        int32_t modelo = 0, ejercicio = 0;
        std::string periodo;
        clsGestorObjetos->RecuperarValor("DECLARANTE", "MODELO", modelo, declarante);
        clsGestorObjetos->RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, declarante);
        clsGestorObjetos->RecuperarValor("DECLARANTE", "PERIODO", periodo, declarante);
        // One heading stands for the whole file and is taken from the first declaration;
        // booValidarEjercicioPeriodoXML is the check that the others have the same exercise and
        // period.
        plataforma::Coleccion cabecera;
        cabecera.Add(modelo, "K_25");
        cabecera.Add(ejercicio, "K_24");
        // The first character of the period alone: "4" for "4T" and "0" for "0A".
        cabecera.Add(plataforma::Left(periodo, 1), "K_26");
        const std::string fichero = plataforma::Trim(strParametro("F_INTERNET"));
        if (!clsGestorXML->booGenerarFichero(fichero, cabecera, false)) {
            ok = false;
            // "E1" gives message 105, "E2" gives 106, and any other code, an empty one included,
            // gives 107.
            const std::string codigo = clsGestorXML->strCodigoError == "E1"   ? "105"
                                       : clsGestorXML->strCodigoError == "E2" ? "106"
                                                                              : "107";
            const std::string texto =
                clsGestorMensajes
                    ? plataforma::Trim(clsGestorMensajes->strMensaje(codigo, "GRV", strParametro("IDIOMA")))
                    : std::string();
            if (clsGestorErrores)
                clsGestorErrores->booActualizarColeccionErrores(numero, codigo, "GRV", texto, "----------",
                                                                p_colErrores);
        }
    });
    return atrapado && ok;
}

// Runs the Internet output in three stages: the blocks, the file and the printed sheet. Each stage
// starts only if the one before went well.
bool clsPresentacion::booObtenerInternet(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                         plataforma::Coleccion& p_colErrores)
{
    bool ok = true;
    plataforma::Atrapar("Obtener Salidas", [&] {
        for (const char* objeto : {"DEC917", "INTERNET"}) {
            // Objects that are already there are kept until booInicializar clears them. One that
            // cannot be created is not added, and booObtenerDatosInternet then fails when it looks
            // for it.
            if (colInternet.Existe(objeto))
                continue;
            auto instancia = plataforma::NuevaColeccion();
            if (clsGestorObjetos->booCrearObjeto(objeto, *instancia))
                colInternet.Add(instancia, objeto);
        }
    });
    if (!plataforma::Atrapar("Obtener Salidas", [&] { return booObtenerDatosInternet(); }))
        ok = false;
    if (ok &&
        !plataforma::Atrapar("Obtener Salidas", [&] { return booGenerarFicheroInternet(p_colErrores); }))
        ok = false;
    // Last, because the sheet shows the date and size of the file written just before. If the
    // sheet fails the result is false, although the file is already there.
    if (ok && !plataforma::Atrapar("Obtener Salidas",
                                   [&] { return booImprimirHojaInternet(p_ProcesadorImpresion); }))
        ok = false;
    return ok;
}

} // namespace modimp::salidas
