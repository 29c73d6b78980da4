#pragma once

namespace login {

// What a password box tells a screen reader of the text typed into it is
// masked, as the box shows it: the box reports each inserted or removed
// letter to the accessibility bridge, which a screen reader would speak
// aloud in the classroom. Program-wide, for every box in a password echo
// mode. Every event goes on to the handler it found installed (the masked
// ones masked); called again, it goes back on top of one installed since.
void keepPasswordsUnspoken();

} // namespace login
