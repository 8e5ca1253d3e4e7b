file(REMOVE_RECURSE
  "CMakeFiles/hunt.dir/src/app/main.cpp.o"
  "CMakeFiles/hunt.dir/src/app/main.cpp.o.d"
  "CMakeFiles/hunt.dir/src/app/runner.cpp.o"
  "CMakeFiles/hunt.dir/src/app/runner.cpp.o.d"
  "CMakeFiles/hunt.dir/src/app/scenario.cpp.o"
  "CMakeFiles/hunt.dir/src/app/scenario.cpp.o.d"
  "hunt"
  "hunt.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/hunt.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
