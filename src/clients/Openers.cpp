/*
 * Fills the main window's navigation tables with functions that load three forms and reach their
 * members, so that the window needs to know only Form.
 */
#include "Openers.h"

#include "Navigation.h"
#include "frmAssureBase.h"
#include "frmAssure_Delete.h"
#include "frmRepresentant.h"

namespace Openers {

// Each function casts the Form it receives down to its own class without a check, so it must be
// given the form that the load function of the same table returned. The navigation can open these
// windows only once this has run.
void registerAll()
{
    Navigation::ClientScreen &client = Navigation::clientScreen();
    client.load = [] { return static_cast<Form *>(formInstance<frmAssureBase>()); };
    client.Init_Lang_Assure = [](Form *f) { static_cast<frmAssureBase *>(f)->Init_Lang_Assure(); };
    client.Clear_Controls_Init_NouvelAssure = [](Form *f) {
        static_cast<frmAssureBase *>(f)->Clear_Controls_Init_NouvelAssure();
    };

    Navigation::RepresentativeFile &rep = Navigation::representativeFile();
    rep.load = [] { return static_cast<Form *>(formInstance<frmRepresentant>()); };
    rep.setFormToShow = [](Form *f, QWidget *w) { static_cast<frmRepresentant *>(f)->form_To_Show = w; };
    rep.Init_Lang_REP = [](Form *f) { static_cast<frmRepresentant *>(f)->Init_Lang_REP(); };

    Navigation::ClientDeletion &del = Navigation::clientDeletion();
    del.load = [] { return static_cast<Form *>(formInstance<frmAssure_Delete>()); };
    del.Init_Lang_DELETE = [](Form *f) { static_cast<frmAssure_Delete *>(f)->Init_Lang_DELETE(); };
}

}  // namespace Openers
