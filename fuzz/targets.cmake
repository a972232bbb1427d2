# One line per fuzz target: client_add_fuzz(<name> LIBS <libraries>).
client_add_fuzz(pack_first LIBS graphics shell)
client_add_fuzz(pack_second LIBS graphics shell)
client_add_fuzz(list_file LIBS graphics shell)
client_add_fuzz(bmp LIBS graphics shell)
client_add_fuzz(font_loader LIBS text graphics shell)
client_add_fuzz(archive_index LIBS sound shell)
client_add_fuzz(wave LIBS sound shell)
client_add_fuzz(ogg_clip LIBS sound shell)
