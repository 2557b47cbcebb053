// The page printer's processor: the layout's loading and description, the printer's choice and
// the document's pages. Page breaks are made when the next page is drawn on, so that ending a
// document right after a break leaves no blank page.
#include "dll/papel/ClsProcesadorImpresion.h"

#include "dll/papel/internal/ModImpresion.h"
#include "dll/papel/internal/clsPagina.h"

#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace papel
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// Turns a text layout into owned page objects and drives them onto the one printer shared by the
// process. A caller loads the layout, names and readies the printer, prints pages and then ends
// the document; a page is found by its code and is given the processor, from which drawing code
// asks for the painter. That request opens a document when none is open, carries out a waiting
// page break and sets the scale again. The open-document and pending-break flags tie the printing
// calls together, while the count of ended documents names successive PDF files.
const char* const kNoSeEncuentra = "No se encuentra la página cuyo código es '";

} // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion()
    : m_divisor(std::make_unique<tramas::clsProcesadorFicheros>())
{
}
ClsProcesadorImpresion::~ClsProcesadorImpresion()
{
    // The decoding worker belongs to the process, not to this object: the wait drops whatever is
    // queued and lets the picture in hand finish.
    EsperarImagenesAnticipadas();
}

clsPagina* ClsProcesadorImpresion::Pagina(const std::string& p_strCodigo) const
{
    // Case is ignored, so while loading, "a1" counts as a duplicate of "A1".
    for (const auto& pagina : m_paginas)
        if (plataforma::IgualesSinCaso(pagina->strCodigo, p_strCodigo))
            return pagina.get();
    return nullptr;
}

clsPagina* ClsProcesadorImpresion::PaginaOInformar(const std::string& p_strCodigo,
                                                   const std::string& titulo) const
{
    clsPagina* pagina = Pagina(p_strCodigo);
    // Two messages are shown for one missing page, then nullptr is returned, so callers must still
    // test the result.
    if (!pagina) {
        plataforma::Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), titulo);
        plataforma::Informar(kNoSeEncuentra + p_strCodigo + "'", "");
    }
    return pagina;
}

// ---- Loading -------------------------------------------------------------------------------

bool ClsProcesadorImpresion::booCargar(const std::string& p_strFichero)
{
    const std::string titulo = "Carga del procesador de impresión";
    // The old pages go before the file is read: a failed load does not bring them back, and page
    // pointers obtained earlier no longer hold.
    m_paginas.clear();
    // A file that cannot be read is thrown inside the trap, so it is reported under the same title
    // as other failures and leaves the optional empty.
    const auto bytes = plataforma::Atrapar(titulo, std::optional<std::string>(), [&] {
        auto leidos = plataforma::LeerFichero(p_strFichero);
        if (!leidos)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        return leidos;
    });
    if (!bytes)
        return false;
    bool fallo = false;
    // The text is converted to UTF-8 before it is split, so codes and descriptions are kept and
    // compared in that encoding.
    for (const std::string& linea : plataforma::PartirLineas(plataforma::AnsiAUtf8(*bytes))) {
        // Each line has its own trap. The first one that throws or returns false ends the load,
        // and the pages stored up to then stay in the list.
        fallo = !plataforma::Atrapar(titulo, [&] {
            Coleccion columnas;
            m_divisor->booDescomponerRegistro(linea, columnas, m_separador, 25);
            // Column 1 decides the record: P starts a page, C adds a field, and other values are
            // skipped without an error.
            const std::string tipo = UCase(Trim(columnas.Item(1).CStr()));
            if (tipo == "P") {
                auto pagina = std::make_unique<clsPagina>();
                pagina->AsignarPropiedades(columnas);
                // The page keeps a plain pointer to its owner, which is valid because the
                // processor cannot be copied and destroys its pages with itself.
                pagina->Procesador = this;
                // This is tested before the page joins the list, or it would find itself and be
                // refused.
                if (Pagina(pagina->strCodigo))
                    plataforma::Lanzar(plataforma::errClaveDuplicada);
                m_paginas.push_back(std::move(pagina));
            } else if (tipo == "C") {
                // A field goes to the page read last, so a C record before the first P record is
                // an error and field records must follow their own page.
                if (m_paginas.empty())
                    plataforma::Lanzar(plataforma::errSubindice);
                clsPagina& pagina = *m_paginas.back();
                auto campo = std::make_unique<clsCampoImpresion>();
                campo->AsignarPropiedades(columnas);
                // This comparison is exact, unlike the search by code: a field marked "a1" under
                // page "A1" is refused.
                if (campo->strPagina != pagina.strCodigo) {
                    plataforma::MsgBox("El Campo tiene codigo del tipo no coincidente '" +
                                           campo->strDescripcion + " a la Pagina'",
                                       plataforma::vbOKOnly, strTituloAplicacion());
                    return false;
                }
                pagina.AgregarCampo(std::move(campo));
            }
            return true;
        });
        if (fallo)
            break;
    }
    return !fallo;
}

long ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) const
{
    // Zero stands both for an unknown code and for a page without fields.
    const clsPagina* pagina = Pagina(p_strCodigo);
    return pagina ? static_cast<long>(pagina->Campos.size()) : 0;
}

std::string ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) const
{
    // Page numbers start at 1 and the vector at 0, so page 1 is element 0; numbers outside the
    // range are reported and give an empty text.
    if (p_intPagina < 1 || p_intPagina > lngNumPaginas()) {
        plataforma::Informar(plataforma::DescripcionError(plataforma::errSubindice), "Grid Página");
        return {};
    }
    return m_paginas[p_intPagina - 1]->strPropiedadesGrid();
}

std::string ClsProcesadorImpresion::strCamposGrid(const std::string& p_strPagina, long p_lngNumCampo) const
{
    const clsPagina* pagina = Pagina(p_strPagina);
    if (!pagina) {
        // The lookup and the description step each report the missing page.
        plataforma::Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "Grid Campos");
        plataforma::Informar(plataforma::DescripcionError(plataforma::errObjetoNoEstablecido), "Grid Campos");
        return {};
    }
    return pagina->strPropiedadesCampos(p_lngNumCampo);
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const
{
    // Out of range gives an empty code with no message, unlike the grid description.
    if (p_intPagina < 1 || p_intPagina > lngNumPaginas())
        return {};
    return m_paginas[p_intPagina - 1]->strCodigo;
}

void ClsProcesadorImpresion::AnticiparPaginas(const std::vector<std::string>& p_colCodigos)
{
    // Failures stay silent because this only saves time: a picture not decoded ahead is decoded
    // when it is painted.
    plataforma::Callar(false, [&] {
        std::vector<std::pair<std::string, bool>> imagenes;
        // Unknown codes are skipped. The flag in each pair says whether white is left unpainted:
        // false for a form's background, true for the draft picture, which must let the page show
        // through.
        for (const std::string& codigo : p_colCodigos)
            if (const clsPagina* pagina = Pagina(codigo))
                imagenes.emplace_back(plataforma::UnirRuta(m_ruta, pagina->strFichero), false);
        if (!imagenes.empty() && !Trim(m_borrador).empty())
            imagenes.emplace_back(Trim(m_borrador), true);
        // The call is made even with an empty list, since that is what releases earlier forecasts
        // not yet painted.
        AnticiparImagenesDeFormulario(imagenes);
        return true;
    });
}

// ---- Settings ------------------------------------------------------------------------------

void ClsProcesadorImpresion::strImpresora(const std::string& v)
{
    m_impresora = Trim(v);
    // The count restarts with the name, so the next PDF document takes the plain name again
    // instead of a numbered one.
    m_documentos = 0;
}

void ClsProcesadorImpresion::TipoLetra(const std::string& v)
{
    m_tipoLetra = Trim(v);
}

std::string ClsProcesadorImpresion::strTipoLetra() const
{
    // The fallback applies only after a blank name was set.
    return m_tipoLetra.empty() ? "COURIER" : m_tipoLetra;
}

void ClsProcesadorImpresion::TamañoLetra(const std::string& v)
{
    // An empty text sets zero, while a text that is not a number leaves the earlier size in place.
    if (v.empty())
        m_tamano = 0;
    else if (plataforma::IsNumeric(v))
        m_tamano = plataforma::Val(v);
}

void ClsProcesadorImpresion::Copias(const std::string& v)
{
    // Same rule as for the size: empty gives zero and non-numeric text changes nothing.
    if (v.empty())
        m_copias = 0;
    else if (plataforma::IsNumeric(v))
        m_copias = plataforma::CLng(plataforma::Val(v));
}

void ClsProcesadorImpresion::strRutaArchivo(const std::string& v)
{
    m_ruta = Trim(v);
}

QFont ClsProcesadorImpresion::FuenteQt(const std::string& nombre) const
{
    // A size of 8 points becomes 160 pixels under the twip scale. The lower bound of 1 covers a
    // size of zero, as Qt does not accept a pixel size of zero or less.
    QFont fuente(QString::fromStdString(strFamiliaQt(nombre)));
    // Sizes in twips, as the painter is scaled to them: a point is 20 twips.
    fuente.setPixelSize(std::max(1, plataforma::CLng(m_tamano * 20)));
    fuente.setBold(false);
    return fuente;
}

// ---- Printer -------------------------------------------------------------------------------

bool ClsProcesadorImpresion::booInicializarImpresora()
{
    // Every path through the block gives true, so the result is false only when something in it
    // throws.
    const bool elegida = plataforma::Atrapar("Error Impresora", [&] {
        plataforma::Impresora& impresora = plataforma::Impresora::Global();
        if (m_impresora.empty())
            return true;
        // A PDF name is taken before the installed printers are listed, as it would not be among
        // them.
        if (plataforma::booEsDispositivoPdf(m_impresora)) {
            impresora.strDispositivo(m_impresora);
            return true;
        }
        // No printer installed: the document goes to a PDF file in the data folder, whose path
        // the printer object shows.
        for (const std::string& nombre : plataforma::ImpresorasInstaladas().nombres)
            if (UCase(Trim(nombre)) == UCase(m_impresora)) {
                // Names are matched trimmed and in any case, but the device is set with the
                // spelling the system lists.
                impresora.strDispositivo(nombre);
                break;
            }
        return true;
    });
    if (!elegida)
        return false;
    // The scale, transparency and boldness are set on the painter whenever a page is drawn on
    // (PrepararImpresora); the PDF writer prints portrait whatever the orientation asked.
    return true;
}

void ClsProcesadorImpresion::PrepararImpresora(QPainter& pintor)
{
    const QPaintDevice* dispositivo = pintor.device();
    // Scaling multiplies the current transform, so without this reset a second request on the same
    // page would shrink the drawing again.
    pintor.resetTransform();
    // There are 1440 twips to an inch: at 600 dots per inch the factor is 600 / 1440, and 1440
    // twips cover 600 dots.
    pintor.scale(dispositivo->logicalDpiX() / 1440.0, dispositivo->logicalDpiY() / 1440.0);
    pintor.setBackgroundMode(Qt::TransparentMode);
    QFont fuente = pintor.font();
    fuente.setBold(false);
    pintor.setFont(fuente);
}

QPainter& ClsProcesadorImpresion::Pintor()
{
    plataforma::Impresora& impresora = plataforma::Impresora::Global();
    // The break comes before the painter is fetched, so the caller draws on the new page.
    if (m_saltoPendiente && m_documentoAbierto)
        impresora.NuevaPagina();
    m_saltoPendiente = false;
    if (!m_documentoAbierto && plataforma::booEsDispositivoPdf(m_impresora)) {
        // Each document of a run into a PDF file goes to a file of its own.
        impresora.strDispositivo(plataforma::strPdfDelDocumento(m_impresora, m_documentos + 1));
    }
    QPainter& pintor = impresora.Pintor();
    // Set only once the painter has been obtained, so a failure to start leaves the document
    // closed.
    m_documentoAbierto = true;
    PrepararImpresora(pintor);
    return pintor;
}

void ClsProcesadorImpresion::NuevaPagina()
{
    // Only a flag is raised, so several calls with no drawing between them make one break, and a
    // call with no document open does nothing.
    if (m_documentoAbierto)
        m_saltoPendiente = true;
}

void ClsProcesadorImpresion::FinalizarDocumento()
{
    plataforma::Callar(false, [&] {
        m_saltoPendiente = false;
        // With nothing open the call neither counts a document nor lists a file, so ending twice
        // is harmless.
        if (!m_documentoAbierto)
            return true;
        // The state is closed before the printer finishes, so even if that throws, the next
        // drawing starts a new document.
        m_documentoAbierto = false;
        ++m_documentos;
        plataforma::Impresora& impresora = plataforma::Impresora::Global();
        const bool escrito = impresora.booFinalizar();
        // The file is listed even when writing it failed; the failure is kept apart, and only the
        // first such document is named.
        if (!impresora.strFicheroSalida().empty())
            m_ficheros.push_back(impresora.strFicheroSalida());
        // A document that could not be written must not pass for printed.
        if (!escrito) {
            m_booFalloDocumento = true;
            if (m_noEscrito.empty())
                m_noEscrito =
                    impresora.strFicheroSalida().empty() ? m_impresora : impresora.strFicheroSalida();
        }
        return escrito;
    });
}

// ---- Printing ------------------------------------------------------------------------------

void ClsProcesadorImpresion::MAC_ImprimirPagina(const Coleccion& p_Datos, const std::string& p_strPagina,
                                                bool p_booImprimirSiempre)
{
    plataforma::Atrapar("Imprimir Documento", [&] {
        if (clsPagina* pagina = PaginaOInformar(p_strPagina, "Imprimir Documento"))
            pagina->ImprimirPag(p_Datos, p_booImprimirSiempre);
    });
}

void ClsProcesadorImpresion::ImprimirPagina(const Coleccion& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo, bool p_booImprimirSiempre)
{
    // The title is the application's display name, shared by the process. It can be put back with
    // a plain call after printing because the inner call traps its own failures.
    const std::string titulo = strTituloAplicacion();
    strTituloAplicacion(p_strTitulo);
    MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre);
    strTituloAplicacion(titulo);
}

void ClsProcesadorImpresion::MAC_ImprimirListado(const Coleccion& p_Datos, Coleccion& p_DatosLista,
                                                 const std::string& p_strPagina, long p_lngMax,
                                                 const std::string& p_strTitulo)
{
    const std::string titulo = strTituloAplicacion();
    strTituloAplicacion(p_strTitulo);
    plataforma::Atrapar("Imprimir Documento", [&] {
        clsPagina* pagina = PaginaOInformar(p_strPagina, "Imprimir Documento");
        // A maximum below 1 leaves here, ahead of the division by it.
        if (!pagina || p_lngMax < 1)
            return;
        // The rows are counted before the loop because printing consumes them.
        const long filas = p_DatosLista.Count();
        // Rounds up: 25 rows at 10 to a page give (25 + 9) / 10 = 3 pages, and no rows give none.
        const long paginas = (filas + p_lngMax - 1) / p_lngMax;
        for (long i = 0; i < paginas; ++i) {
            pagina->ImprimirListado(p_Datos, p_DatosLista, p_lngMax);
            // The break is made even when the vital test kept the page back.
            if (!m_documentoAbierto)
                Pintor();
            NuevaPagina();
        }
    });
    strTituloAplicacion(titulo);
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(Coleccion& p_Datos, const std::string& p_strPagina)
{
    plataforma::Atrapar("Imprimir Documento", [&] {
        if (clsPagina* pagina = PaginaOInformar(p_strPagina, "Imprimir Documento"))
            pagina->ImprimirAnexo(p_Datos);
    });
}

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina)
{
    clsPagina* pagina = PaginaOInformar(p_strPagina, "Impresion de prueba");
    // Unlike the other printing calls, the test readies the printer and ends the document itself.
    if (!pagina || !booInicializarImpresora())
        return;
    pagina->ImprimirPaginaPrueba();
    FinalizarDocumento();
}

} // namespace papel
