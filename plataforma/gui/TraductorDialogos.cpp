// The table of Qt's dialog strings in Castilian and Basque, looked up by Qt's context and
// source text. A string not in the table keeps Qt's own text.
#include "plataforma/gui/TraductorDialogos.h"

#include "plataforma/Texto.h"

#include <QEvent>

#include <cstring>

namespace plataforma
{

namespace
{

// Answers Qt's requests for dialog text from a fixed table, giving Castilian or Basque according
// to one language flag. The single shared translator is reached through a function that also hooks
// it into the running application, so message and input boxes call that function before they build
// their buttons. From then on Qt calls the lookup by itself for each string it translates.
// Changing the language flips the flag and sends the application a language change event, so that
// text already on screen can be asked for again.
struct Texto {
    const char* contexto;
    // Compared byte for byte, so mnemonics and line breaks count: under QFileDialog, "Open" and
    // "&Open" are two rows, and a request for one never finds the other.
    const char* origen;
    // UTF-8, like the Basque text. Both must keep the %1 and %2 of the source, because Qt fills
    // them in after the lookup. They may change places: the Basque text for a key field without a
    // value puts %2 before %1.
    const char* castellano;
    const char* euskera;
};

// Contexts as Qt 6 names them: the standard buttons come from the platform theme (the generic
// one, and GNOME's, which puts mnemonics on some), the rest from the widgets themselves.
constexpr Texto kTextos[] = {
    {"QPlatformTheme", "OK", "Aceptar", "Onartu"},
    {"QPlatformTheme", "Save", "Guardar", "Gorde"},
    {"QPlatformTheme", "Save All", "Guardar todo", "Dena gorde"},
    {"QPlatformTheme", "Open", "Abrir", "Ireki"},
    {"QPlatformTheme", "&Yes", "&Sí", "&Bai"},
    {"QPlatformTheme", "Yes to &All", "Sí a &todo", "Bai &denari"},
    {"QPlatformTheme", "&No", "&No", "&Ez"},
    {"QPlatformTheme", "N&o to All", "N&o a todo", "E&z ezeri"},
    {"QPlatformTheme", "Abort", "Anular", "Eten"},
    {"QPlatformTheme", "Retry", "Reintentar", "Berriro saiatu"},
    {"QPlatformTheme", "Ignore", "Omitir", "Ez ikusi"},
    {"QPlatformTheme", "Close", "Cerrar", "Itxi"},
    {"QPlatformTheme", "Cancel", "Cancelar", "Utzi"},
    {"QPlatformTheme", "Discard", "Descartar", "Baztertu"},
    {"QPlatformTheme", "Help", "Ayuda", "Laguntza"},
    {"QPlatformTheme", "Apply", "Aplicar", "Aplikatu"},
    {"QPlatformTheme", "Reset", "Restablecer", "Berrezarri"},
    {"QPlatformTheme", "Restore Defaults", "Restaurar valores predeterminados", "Lehenetsiak berrezarri"},
    {"QGnomeTheme", "&OK", "&Aceptar", "&Onartu"},
    {"QGnomeTheme", "&Save", "&Guardar", "&Gorde"},
    {"QGnomeTheme", "&Cancel", "&Cancelar", "&Utzi"},
    {"QGnomeTheme", "&Close", "&Cerrar", "&Itxi"},
    {"QGnomeTheme", "Close without Saving", "Cerrar sin guardar", "Itxi gorde gabe"},
    {"QProgressDialog", "Cancel", "Cancelar", "Utzi"},

    {"QFileDialog", "Look in:", "Buscar en:", "Non begiratu:"},
    {"QFileDialog", "File &name:", "&Nombre de archivo:", "Fitxategiaren &izena:"},
    {"QFileDialog", "Files of type:", "Archivos de tipo:", "Fitxategi mota:"},
    {"QFileDialog", "Directory:", "Carpeta:", "Karpeta:"},
    {"QFileDialog", "Open", "Abrir", "Ireki"},
    {"QFileDialog", "&Open", "&Abrir", "&Ireki"},
    {"QFileDialog", "Save As", "Guardar como", "Gorde honela"},
    {"QFileDialog", "&Save", "&Guardar", "&Gorde"},
    {"QFileDialog", "&Choose", "&Elegir", "&Aukeratu"},
    {"QFileDialog", "Find Directory", "Buscar carpeta", "Karpeta bilatu"},
    {"QFileDialog", "Directories", "Carpetas", "Karpetak"},
    {"QFileDialog", "Files", "Archivos", "Fitxategiak"},
    {"QFileDialog", "All Files (*)", "Todos los archivos (*)", "Fitxategi guztiak (*)"},
    {"QFileDialog", "Back", "Atrás", "Atzera"},
    {"QFileDialog", "Go back", "Volver atrás", "Atzera joan"},
    {"QFileDialog", "Forward", "Adelante", "Aurrera"},
    {"QFileDialog", "Go forward", "Ir adelante", "Aurrera joan"},
    {"QFileDialog", "Parent Directory", "Carpeta superior", "Goiko karpeta"},
    {"QFileDialog", "Go to the parent directory", "Ir a la carpeta superior", "Goiko karpetara joan"},
    {"QFileDialog", "Create New Folder", "Crear carpeta nueva", "Karpeta berria sortu"},
    {"QFileDialog", "Create a New Folder", "Crear una carpeta nueva", "Karpeta berri bat sortu"},
    {"QFileDialog", "List View", "Vista de lista", "Zerrenda ikuspegia"},
    {"QFileDialog", "Change to list view mode", "Ver como lista", "Zerrenda gisa ikusi"},
    {"QFileDialog", "Detail View", "Vista de detalles", "Xehetasunen ikuspegia"},
    {"QFileDialog", "Change to detail view mode", "Ver con detalles", "Xehetasunekin ikusi"},
    {"QFileDialog", "Sidebar", "Barra lateral", "Alboko barra"},
    {"QFileDialog", "List of places and bookmarks", "Lugares y marcadores", "Tokiak eta laster-markak"},
    {"QFileDialog", "Recent Places", "Lugares recientes", "Azken tokiak"},
    {"QFileDialog", "&Rename", "Cambiar &nombre", "&Izena aldatu"},
    {"QFileDialog", "&Delete", "&Eliminar", "&Ezabatu"},
    {"QFileDialog", "Show &hidden files", "Mostrar archivos &ocultos", "Fitxategi &ezkutuak erakutsi"},
    {"QFileDialog", "&New Folder", "&Nueva carpeta", "Karpeta &berria"},
    {"QFileDialog", "New Folder", "Nueva carpeta", "Karpeta berria"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nNo se encuentra el archivo.\nCompruebe que el nombre es correcto.",
     "%1\nEz da fitxategia aurkitu.\nEgiaztatu izena zuzena dela."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nNo se encuentra la carpeta.\nCompruebe que el nombre es correcto.",
     "%1\nEz da karpeta aurkitu.\nEgiaztatu izena zuzena dela."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 ya existe.\n¿Desea reemplazarlo?",
     "%1 badago lehendik.\nOrdeztu nahi duzu?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' está protegido contra escritura.\n¿Desea eliminarlo de todos modos?",
     "'%1' idazketaren aurka babestuta dago.\nEzabatu nahi duzu hala ere?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "¿Seguro que desea eliminar '%1'?",
     "Ziur '%1' ezabatu nahi duzula?"},
    {"QFileDialog", "Could not delete directory.", "No se ha podido eliminar la carpeta.",
     "Ezin izan da karpeta ezabatu."},
    {"QFileSystemModel", "Name", "Nombre", "Izena"},
    {"QFileSystemModel", "Size", "Tamaño", "Tamaina"},
    {"QFileSystemModel", "Type", "Tipo", "Mota"},
    {"QFileSystemModel", "Kind", "Tipo", "Mota"},
    {"QFileSystemModel", "Date Modified", "Fecha de modificación", "Aldatze data"},
    {"QFileSystemModel", "Computer", "Equipo", "Ordenagailua"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta", "Karpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidad", "Unitatea"},
    {"QAbstractFileIconProvider", "File", "Archivo", "Fitxategia"},
    {"QAbstractFileIconProvider", "%1 File", "Archivo %1", "%1 fitxategia"},

    {"QLineEdit", "&Undo", "&Deshacer", "&Desegin"},
    {"QLineEdit", "&Redo", "&Rehacer", "&Berregin"},
    {"QLineEdit", "Cu&t", "Cor&tar", "&Ebaki"},
    {"QLineEdit", "&Copy", "&Copiar", "&Kopiatu"},
    {"QLineEdit", "&Paste", "&Pegar", "&Itsatsi"},
    {"QLineEdit", "Delete", "Eliminar", "Ezabatu"},
    {"QLineEdit", "Select All", "Seleccionar todo", "Dena hautatu"},
    {"QWidgetTextControl", "&Undo", "&Deshacer", "&Desegin"},
    {"QWidgetTextControl", "&Redo", "&Rehacer", "&Berregin"},
    {"QWidgetTextControl", "Cu&t", "Cor&tar", "&Ebaki"},
    {"QWidgetTextControl", "&Copy", "&Copiar", "&Kopiatu"},
    {"QWidgetTextControl", "&Paste", "&Pegar", "&Itsatsi"},
    {"QWidgetTextControl", "Delete", "Eliminar", "Ezabatu"},
    {"QWidgetTextControl", "Select All", "Seleccionar todo", "Dena hautatu"},
    // The storage's boxes that may reach the user.
    {"Sentencias", "Generar Insert", "Generar Insert", "INSERT sortu"},
    {"Sentencias", "El campo clave '%1' de la tabla '%2' no tiene valor.",
     "El campo clave '%1' de la tabla '%2' no tiene valor.",
     "'%2' taulako '%1' gako-eremuak ez du baliorik."},
};

} // namespace

// Calling this just for its effect is enough to get translated dialogs, as the message sink does.
// Callers that need the language, such as the printer's closing message, use the returned object.
TraductorDialogos& TraductorDialogos::Global()
{
    // Static because Qt keeps only a pointer to an installed translator: the object has to outlive
    // the dialogs that use it.
    static TraductorDialogos traductor;
    // Repeated on each call, not just at construction, since the first call may come before there
    // is an application or after it has been replaced by another.
    traductor.Instalar();
    return traductor;
}

void TraductorDialogos::Instalar()
{
    // A test may run several applications one after another: each gets the translator.
    QCoreApplication* aplicacion = QCoreApplication::instance();
    // Without an application nothing is recorded, so a later call tries again. With the same one
    // as last time it stops here, which keeps the translator from being added to Qt's list twice.
    if (!aplicacion || m_Aplicacion == aplicacion)
        return;
    // Recorded before installing: Qt can send a language change event from inside
    // installTranslator, and a handler that came back through Global() would otherwise install it
    // again.
    m_Aplicacion = aplicacion;
    QCoreApplication::installTranslator(this);
}

// Can be called before any application exists: the flag is kept and applies once the translator is
// installed.
void TraductorDialogos::strIdioma(const std::string& p_strIdioma)
{
    // Blanks and letter case don't matter, so " e " selects Basque. Anything else, an empty string
    // included, selects Castilian.
    const bool euskera = UCase(Trim(p_strIdioma)) == "E";
    // Setting the language already in use sends no event, so open windows aren't made to rebuild
    // their texts for nothing.
    if (euskera == m_booEuskera)
        return;
    // Must change before the event goes out, because handlers that translate their texts again
    // read this flag through translate().
    m_booEuskera = euskera;
    if (QCoreApplication* aplicacion = QCoreApplication::instance()) {
        QEvent cambio(QEvent::LanguageChange);
        // Sent, not posted, so the event can live on the stack. A QApplication passes it on to its
        // top-level windows.
        QCoreApplication::sendEvent(aplicacion, &cambio);
    }
}

// Gives the normalised letter, not the text that was set: after "x" it returns "C".
std::string TraductorDialogos::strIdioma() const
{
    return m_booEuskera ? "E" : "C";
}

// The unnamed arguments are Qt's disambiguation and plural count. Ignoring them means a context
// and source text have one translation whatever the count.
QString TraductorDialogos::translate(const char* p_strContexto, const char* p_strTexto, const char*,
                                     int) const
{
    // strcmp needs two real strings. The null QString returned here, as after a failed search,
    // tells Qt to go on to the next translator and finally to the source text.
    if (!p_strContexto || !p_strTexto)
        return {};
    // A linear search where the first match wins. The context has to match too: "Delete" is found
    // under QLineEdit, while QFileDialog has only "&Delete".
    for (const Texto& t : kTextos)
        if (std::strcmp(t.contexto, p_strContexto) == 0 && std::strcmp(t.origen, p_strTexto) == 0)
            return QString::fromUtf8(m_booEuskera ? t.euskera : t.castellano);
    return {};
}

} // namespace plataforma
