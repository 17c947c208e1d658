/* The yardstick for the window's start-up: a bare GTK 4 window of the phone's size that draws
 * one Cairo frame (a filled rectangle and a line of text) and writes "first frame after N ms"
 * the way the app does (from the kernel's start time of the process, 10 ms ticks), then quits.
 * Built as bench_bare_gtk_window; bench/startup-time runs it beside the app. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double seconds_since_process_start(void) {
    char text[4096];
    FILE* stat = fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    size_t size = fread(text, 1, sizeof text - 1, stat);
    fclose(stat);
    text[size] = '\0';
    /* The command name (field 2) may hold spaces; the fields after it follow its ')'. */
    char* field = strrchr(text, ')');
    if (!field)
        return -1;
    unsigned long long start_ticks = 0;
    /* Field 3 is the first after the name; the start time is field 22: the blank before it
     * is the twentieth after the ')'. */
    for (int blank = 0; blank < 20 && field; ++blank)
        field = strchr(field + 1, ' ');
    if (!field || sscanf(field + 1, "%llu", &start_ticks) != 1)
        return -1;
    struct timespec boot;
    long ticks_per_second = sysconf(_SC_CLK_TCK);
    if (ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return -1;
    return (double)boot.tv_sec + (double)boot.tv_nsec / 1e9 -
           (double)start_ticks / (double)ticks_per_second;
}

static GMainLoop* loop;

static gboolean quit_soon(gpointer data) {
    (void)data;
    g_main_loop_quit(loop);
    return G_SOURCE_REMOVE;
}

static void draw(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer data) {
    (void)area;
    (void)data;
    static int frames = 0;
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, 20, 40);
    cairo_set_font_size(cr, 17);
    cairo_show_text(cr, "first frame");
    if (++frames == 1) {
        printf("first frame after %ld ms\n", (long)(seconds_since_process_start() * 1000 + 0.5));
        fflush(stdout);
        g_idle_add(quit_soon, NULL);
    }
}

int main(void) {
    /* Drawn as the app's window draws: without GL, by GTK's Cairo renderer. */
    if (!getenv("GDK_DEBUG")) {
        setenv("GDK_DEBUG", "gl-disable", 1);
        setenv("GSK_RENDERER", "cairo", 0);
    }
    if (!gtk_init_check()) {
        fprintf(stderr, "bare-gtk-window: cannot open a display\n");
        return 1;
    }
    loop = g_main_loop_new(NULL, FALSE);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 320, 568);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), draw, NULL, NULL);
    gtk_window_set_child(GTK_WINDOW(window), area);
    gtk_window_present(GTK_WINDOW(window));
    g_main_loop_run(loop);
    gtk_window_destroy(GTK_WINDOW(window));
    g_main_loop_unref(loop);
    return 0;
}
