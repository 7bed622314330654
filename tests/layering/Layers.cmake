# Which folders of src/ may use widgets. Every folder directly under src/
# belongs to one of the two lists, so that a new folder is placed on purpose.
# A widget folder may sit inside a widget-free one (export/window inside
# export); what it holds is then exempt.
set(ETQ_WIDGET_FREE_FOLDERS base data demo engine export report soap services text)
set(ETQ_WIDGET_FOLDERS app errors export/window forms host print report/viewer search)
