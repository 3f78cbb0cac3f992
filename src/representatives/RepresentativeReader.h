#pragma once

// A window that lists the representatives and opens the representative file. When the file
// closes after at least one save and this window is its form_To_Show, the file calls
// Appel_Relire_Representants on it so that its list shows the changes. The client screen
// implements it (class frmAssureBase : public Form, public RepresentativeReader); the
// representatives folder cannot know the client screen itself.
class RepresentativeReader
{
public:
    virtual ~RepresentativeReader() = default;
    virtual void Appel_Relire_Representants() = 0;
};
