# A library's own include root in the build tree: links to just the folders and headers
# it offers, under their usual names ("core/GameData.h"). A library that adds its root
# PUBLIC shows those headers to what links it and to nothing else, so code cannot
# include a header of a library it does not link.
function(stovanel_include_root target scope base)
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${_root})
  foreach(_path ${ARGN})
    get_filename_component(_dir ${_root}/${_path} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(CREATE_LINK ${base}/${_path} ${_root}/${_path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${_root})
  set_target_properties(${target} PROPERTIES STOVANEL_INCLUDE_ROOT ${_root})
endfunction()
