# libFuzzer target for the office reader (Word, LibreOffice and spreadsheet files), included
# from CMakeLists.txt with its fuzz_flags. The reader's library takes the instrumentation.
target_compile_options(tracnghiem_office PRIVATE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -g)
add_executable(fuzz_office fuzz_office.cpp)
target_link_libraries(fuzz_office PRIVATE tracnghiem_office)
target_compile_options(fuzz_office PRIVATE ${fuzz_flags})
target_link_options(fuzz_office PRIVATE -fsanitize=fuzzer,address,undefined)
