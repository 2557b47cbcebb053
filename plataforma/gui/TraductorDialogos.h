// Qt's own texts in the standard dialogs (the buttons of message and input boxes, the file
// dialog) in the program's language, Castilian or Basque. Qt ships no Basque translation, so
// this translator holds the few strings that our windows show, and follows a language switch.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <atomic>
#include <string>

namespace plataforma
{

class TraductorDialogos : public QTranslator
{
  public:
    // The translator of this process, installed on the running application at each call when it
    // is not yet (needs a QCoreApplication).
    static TraductorDialogos& Global();

    // "E" Basque; anything else Castilian, as the programs read their language. Open windows
    // are told of a change, so that Qt's dialogs already up retranslate themselves.
    void strIdioma(const std::string& p_strIdioma);
    std::string strIdioma() const;

    bool isEmpty() const override { return false; }
    QString translate(const char* p_strContexto, const char* p_strTexto, const char* p_strDesambiguacion,
                      int p_intNumero) const override;

  private:
    TraductorDialogos() = default;
    void Instalar();

    // Atomic: Qt also translates its error texts in worker threads.
    std::atomic<bool> m_booEuskera = false;
    QPointer<QCoreApplication> m_Aplicacion;
};

} // namespace plataforma
