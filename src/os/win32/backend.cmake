# The icon is read with GDI and USER calls; the icon group itself is a resource of the executable.
target_link_libraries(kelvara_os PRIVATE gdi32 user32 Threads::Threads)
