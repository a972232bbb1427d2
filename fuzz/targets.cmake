# One line per fuzz target: client_add_fuzz(<name> LIBS <libraries>).
