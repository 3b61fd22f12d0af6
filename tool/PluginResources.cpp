// tool/PluginResources.cpp: the plug-in's compiled resources on Linux.
//
// The Windows plug-in carries its cursors as ordinary resources. On Linux the
// same compiled resource file (.res, from the same resource script) is kept
// in a section of its own, .tapeline.resources, that the host reads from the
// library file. The section is not loaded and nothing refers to it, so the
// plug-in still exports nothing but main.
asm(".pushsection .tapeline.resources,\"\",@progbits\n"
    ".incbin \"" TAPELINE_RESOURCE_FILE "\"\n"
    ".popsection\n");
