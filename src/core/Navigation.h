#pragma once

#include <functional>

class Form;
class QWidget;

// The work windows the main window opens live in folders after core; the application registers
// here how to load each one and how to call the procedures the main window needs of it.
// A load hands back, as formInstance<T>() does, a window the user may have closed during its
// loading: the main window then opens nothing.
namespace Navigation {

// frmAssureBase
struct ClientScreen {
    std::function<Form *()> load;  // a fresh window after each unload
    std::function<void(Form *)> Init_Lang_Assure;
    std::function<void(Form *)> Clear_Controls_Init_NouvelAssure;
};

// frmRepresentant
struct RepresentativeFile {
    std::function<Form *()> load;
    std::function<void(Form *, QWidget *)> setFormToShow;  // its form_To_Show
    std::function<void(Form *)> Init_Lang_REP;
};

// frmAssure_Delete
struct ClientDeletion {
    std::function<Form *()> load;
    std::function<void(Form *)> Init_Lang_DELETE;
};

ClientScreen &clientScreen();
RepresentativeFile &representativeFile();
ClientDeletion &clientDeletion();

}  // namespace Navigation
