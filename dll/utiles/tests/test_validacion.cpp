// The shared validator state: one analysis per new text, the flag invariants, the reset.
#include "dll/utiles/clsValidacion.h"

#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using utiles::clsValidacion;

namespace
{
// Plays the owner: assigns, then reports whether an analysis would run.
bool Asignar(clsValidacion& v, const std::string& s)
{
    v.strValor(s);
    // An owner must test both flags: a new text raises the first, but an empty text holds no value
    // to analyse.
    const bool analiza = v.booValor_Cambiado() && v.booValor_Iniciado();
    if (analiza)
        v.booValor_Cambiado(false);
    // The changed flag was lowered just before, as an owner does once it has read the text. Left
    // raised, it would let the same text through again.
    return analiza;
}
} // namespace

TEST(UtilesValidatorState, SameTextTwiceAnalysesOnceAndKeepsTheError)
{
    clsValidacion v;
    EXPECT_TRUE(Asignar(v, "ABC"));
    v.intError(5);
    // Repeating the text is no change, so the error found by the first analysis must survive.
    EXPECT_FALSE(Asignar(v, "ABC"));
    EXPECT_EQ(v.intError(), 5);
    // A pending re-analysis lets the same text through and clears the error.
    v.booFormato_Correcto(true);
    // Raising the changed flag by hand is how an owner asks for a new reading, for example after a
    // setting has changed.
    v.booValor_Cambiado(true);
    EXPECT_TRUE(Asignar(v, "ABC"));
    EXPECT_EQ(v.intError(), 0);
    EXPECT_FALSE(v.booFormato_Correcto());
}

TEST(UtilesValidatorState, EmptyTextHoldsNoValueWhateverTheStoredFlags)
{
    clsValidacion v;
    Asignar(v, "X");
    v.booFormato_Correcto(true);
    v.booValor_Correcto(true);
    EXPECT_TRUE(v.booValor_Correcto());
    // Nothing is left to analyse, yet both flags and the error must go down, or the state of X
    // would be reported for an empty text.
    EXPECT_FALSE(Asignar(v, ""));
    EXPECT_EQ(v.strValor(), "");
    EXPECT_FALSE(v.booFormato_Correcto());
    EXPECT_FALSE(v.booValor_Correcto());
    EXPECT_EQ(v.intError(), 0);
}

TEST(UtilesValidatorState, FlagInvariants)
{
    clsValidacion v;
    Asignar(v, "X");
    v.intError(4);
    v.booFormato_Correcto(true);
    v.booValor_Correcto(true);
    EXPECT_EQ(v.intError(), 0) << "raising the value flag clears the error";
    v.booFormato_Correcto(false);
    EXPECT_FALSE(v.booValor_Correcto()) << "lowering the form flag lowers the value flag";
    // The getter combines both flags, so the form flag has to be raised before the value flag
    // counts.
    v.booValor_Correcto(true); // stored, but the form is not correct
    EXPECT_FALSE(v.booValor_Correcto());
}

TEST(UtilesValidatorState, IniciarEstadoKeepsTheErrorNumber)
{
    // Text, tags and flags go back to their start, but error 3 stays. A caller that wants the
    // error gone must reset it separately; assigning a text does that by itself.
    clsValidacion v;
    Asignar(v, "X");
    v.intError(3);
    v.intTag(7);
    v.strTag("t");
    v.IniciarEstado();
    EXPECT_EQ(v.intError(), 3);
    EXPECT_EQ(v.intTag(), 0);
    EXPECT_EQ(v.strTag(), "");
    EXPECT_FALSE(v.booValor_Iniciado());
    EXPECT_EQ(v.strValor(), "");
}

TEST(UtilesValidatorState, MostrarErrorShowsNumberAndDescriptionUnderTheCaption)
{
    // This test has no fixture, so it empties the shared recorder itself before counting messages.
    plataforma::Grabador().Limpiar();
    clsValidacion v;
    v.MostrarError("Let_strValor", plataforma::ErrorVB(6, "Desbordamiento"));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    const auto& aviso = plataforma::Grabador().Avisos()[0];
    EXPECT_EQ(aviso.texto, "[6]:Desbordamiento");
    EXPECT_EQ(aviso.titulo, "Let_strValor");
    EXPECT_EQ(aviso.botones, plataforma::vbInformation);
}
